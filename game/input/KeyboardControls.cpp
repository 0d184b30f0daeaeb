#include "game/input/KeyboardControls.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "game/claw/CatchToyButton.h"
#include "game/level/LevelController.h"
#include "game/ui/LevelMapUI.h"
#include "game/ui/LoseUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/WinUI.h"

using engine::Input;
using engine::KeyCode;

namespace {
float Axis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) {
    const bool neg = Input::GetKey(negativeA) || Input::GetKey(negativeB);
    const bool pos = Input::GetKey(positiveA) || Input::GetKey(positiveB);
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

// A press as the pointer would give it, so the button sinks and rises as under a finger.
engine::PointerEventData PressOn(CatchToyButton* button) {
    engine::PointerEventData e;
    e.pointerPress = button->gameObject;
    e.pointerEnter = button->gameObject;
    e.hitWorld = true;
    e.worldPosition = button->transform->Position();
    return e;
}

CatchToyButton* LevelCatchButton() {
    for (CatchToyButton* b : engine::Engine::Current().FindObjectsOfType<CatchToyButton>())
        if (b->IsActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

engine::Vector2 KeyboardControls::SteeringKeys() {
    engine::Vector2 v(Axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
                      Axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W));
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

bool KeyboardControls::TextFieldFocused() {
    for (engine::InputField* f : engine::Engine::Current().FindObjectsOfType<engine::InputField>())
        if (f->IsFocused()) return true;
    return false;
}

// Nothing to do on a frame without a key of ours and with nothing steered:
// finding out whether a text field has the keyboard walks every object.
bool KeyboardControls::Idle() const {
    if (steered.Get()) return false;
    const engine::InputSystem& in = Input::System();  // looked up once, not per key
    constexpr KeyCode steering[] = {KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D,
                                    KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow,    KeyCode::W};
    for (KeyCode k : steering)
        if (in.GetKey(k)) return false;
    return !in.GetKeyDown(KeyCode::Space) && !in.GetKeyUp(KeyCode::Space) && !in.GetKeyDown(KeyCode::Return) &&
           !in.GetKeyDown(KeyCode::Escape);
}

void KeyboardControls::Update() {
    // The level map, while open, takes the keys itself.
    if (Idle() || TextFieldFocused() || LevelMapUI::AnyOpen()) return;
    Steer();
    Catch();
    if (Input::GetKeyDown(KeyCode::Return)) PressResultButton();
    if (Input::GetKeyDown(KeyCode::Escape)) ToggleSettings();
}

void KeyboardControls::Steer() {
    LevelController* level = LevelController::Instance.Get();
    engine::Joystick* stick = level ? level->joystick.Get() : nullptr;
    // A level that ended hides its joystick; the next level brings its own.
    if (!stick || !stick->IsActiveAndEnabled()) stick = nullptr;
    if (steered.Get() && steered.Get() != stick) steered = nullptr;
    if (!stick || stick->IsHeld()) return;
    const engine::Vector2 keys = SteeringKeys();
    if (keys != engine::Vector2(0, 0)) {
        stick->SetAxes(keys.x, keys.y);
        steered = stick;
    } else if (steered.Get()) {
        stick->SetAxes(0, 0);  // let go: the claw stops, as when a finger lifts
        steered = nullptr;
    }
}

void KeyboardControls::Catch() {
    if (Input::GetKeyDown(KeyCode::Space)) {
        if (CatchToyButton* b = LevelCatchButton()) {
            b->OnPointerDown(PressOn(b));
            pressed = b;
        }
    }
    if (Input::GetKeyUp(KeyCode::Space)) {
        if (CatchToyButton* b = pressed.Get()) b->OnPointerUp(PressOn(b));
        pressed = nullptr;
    }
}

// The screen that is up takes the key; its button still waits out its fade-in.
void KeyboardControls::PressResultButton() {
    MenuUI* menu = MenuUI::Instance.Get();
    if (!menu) return;
    if (WinUI* win = menu->winUI.Get(); win && win->gameObject->ActiveInHierarchy()) {
        if (engine::Button* b = win->button.Get()) b->Press();
        return;
    }
    if (LoseUI* lose = menu->loseUI.Get(); lose && lose->gameObject->ActiveInHierarchy())
        if (engine::Button* b = lose->button.Get()) b->Press();
}

void KeyboardControls::ToggleSettings() {
    MenuUI* menu = MenuUI::Instance.Get();
    SettingsUI* settings = menu ? menu->settingsUI.Get() : nullptr;
    if (!settings) return;
    // Only while its gear is on screen, as a click would need.
    engine::Image* gear = settings->settings.Get();
    if (gear && !gear->gameObject->ActiveInHierarchy()) return;
    settings->OnClickOnSettings();
}

void KeyboardControls::OnDisable() {
    if (engine::Joystick* stick = steered.Get()) stick->SetAxes(0, 0);
    steered = nullptr;
    if (CatchToyButton* b = pressed.Get()) b->OnPointerUp(PressOn(b));
    pressed = nullptr;
}

CLAW_REGISTER_COMPONENT(KeyboardControls) {}

/*
 * Turns the machine's state into what the player sees: a prompt for the current step, a tint on
 * the OPEN button, the key line and a fading win banner. Start subscribes to the manager's payout
 * event and stores the button's colour. After that Update reads the input, works out the step from
 * the manager and the physics grips, and applies the results to the widgets. A payout only sets
 * the text and a countdown, which Update runs down and turns into the banner's alpha.
 */
#include "game/clawmachine/MachineHud_ClawMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Manager_ClawMovement.h"

namespace clawmachine {

using engine::Input;
using engine::KeyCode;

const char* MachineHud_ClawMachine::PromptText(Step step) {
    switch (step) {
        case Step::Aim: return "Steer over a prize, then DROP";
        case Step::Dropping: return "";
        case Step::Release: return "Bring it over the chute, then OPEN";
    }
    return "";
}

std::string MachineHud_ClawMachine::WinText(int coins) {
    return "YOU WON! +" + std::to_string(coins) + (coins == 1 ? " coin" : " coins");
}

void MachineHud_ClawMachine::Start() {
    Manager_ClawMovement& m = CLAW_REQUIRE(manager);
    m.OnPrizePaid.Subscribe(this, [this](int coins) { ShowWin(coins); });
    // Taken before Update first tints the button: later tints are worked out from this stored
    // colour, so the glow does not build up from frame to frame.
    if (engine::Button* open = openButton.Get()) openColor = open->normalColor;
    if (engine::GameObject* keys = keysLine.Get()) keys->SetActive(false);
    if (engine::CanvasGroup* banner = winBanner.Get()) banner->gameObject->SetActive(false);
    // Without this, the first frame would compare the mouse with the initial (-1, -1) and could
    // show the key line before the mouse had moved.
    lastMouse = Input::MousePosition();
}

MachineHud_ClawMachine::Step MachineHud_ClawMachine::CurrentStep() const {
    const Manager_ClawMovement& m = *manager;
    // Tested before the grips, so a prize held while the claw is still rising reads as Dropping,
    // not Release.
    if (!m.canMove) return Step::Dropping;
    auto* physics = engine::Engine::Current().FindSystem<engine::PhysicsWorld>();
    if (physics && !physics->GrippedBodies(gripGroup).empty()) return Step::Release;
    return Step::Aim;
}

// A keyboard or a mouse shows the keys; a touch hides them again. Touches do
// not move the mouse, so a moved mouse is a real one.
void MachineHud_ClawMachine::WatchInput() {
    if (Input::TouchCount() > 0) {
        keysSeen = false;
        return;
    }
    const engine::Vector2 mouse = Input::MousePosition();
    bool used = mouse != lastMouse || Input::GetMouseButtonDown(0);
    lastMouse = mouse;
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::P, KeyCode::O})
        used = used || Input::GetKeyDown(k);
    if (used) keysSeen = true;
}

void MachineHud_ClawMachine::ShowWin(int coins) {
    if (engine::Text* text = winText.Get()) text->text = WinText(coins);
    // A second payout while the banner is up starts the countdown, and so the fade in, afresh.
    bannerLeft = bannerSeconds;
}

void MachineHud_ClawMachine::Update() {
    CLAW_REQUIRE(manager);
    WatchInput();
    if (engine::GameObject* keys = keysLine.Get(); keys && keys->ActiveSelf() != keysSeen) keys->SetActive(keysSeen);

    const Step step = CurrentStep();
    const std::string say = PromptText(step);
    if (engine::Text* text = prompt.Get()) text->text = say;
    // Equal values mean the box is in the wrong state: active with no words, or hidden with some.
    if (engine::GameObject* box = promptBox.Get(); box && box->ActiveSelf() == say.empty()) box->SetActive(!say.empty());
    if (engine::Button* open = openButton.Get()) {
        // A glow towards white and back while a prize waits to be let go.
        const float glow = step == Step::Release
                               ? 0.45f * (0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::UnscaledTime()) * 6.0f))
                               : 0.0f;
        // Moves a channel part of the way to 1: at the peak glow of 0.45, 0.2 becomes 0.2 + 0.8 *
        // 0.45 = 0.56. At glow 0 the stored colour comes back unchanged.
        auto towardsWhite = [glow](float c) { return c + (1.0f - c) * glow; };
        open->normalColor = {towardsWhite(openColor.r), towardsWhite(openColor.g), towardsWhite(openColor.b), openColor.a};
    }

    engine::CanvasGroup* banner = winBanner.Get();
    if (!banner) return;
    bannerLeft = std::max(0.0f, bannerLeft - engine::Time::UnscaledDeltaTime());
    const bool shown = bannerLeft > 0;
    if (banner->gameObject->ActiveSelf() != shown) banner->gameObject->SetActive(shown);
    if (!shown) return;
    // In over a fifth of a second, out over the last half.
    const float in = std::min(1.0f, (bannerSeconds - bannerLeft) / 0.2f);
    // The smaller ramp wins. With 1.8 seconds in all, 1.7 left gives in 0.5 and out 1, so alpha
    // 0.5; 0.25 left gives in 1 and out 0.5.
    const float out = std::min(1.0f, bannerLeft / 0.5f);
    banner->alpha = std::min(in, out);
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::MachineHud_ClawMachine, "MachineHud_ClawMachine") {
    using H = MachineHud_ClawMachine;
    t.Field("manager", &H::manager);
    t.Field("prompt", &H::prompt);
    t.Field("promptBox", &H::promptBox);
    t.Field("keysLine", &H::keysLine);
    t.Field("openButton", &H::openButton);
    t.Field("winBanner", &H::winBanner);
    t.Field("winText", &H::winText);
    t.Field("gripGroup", &H::gripGroup);
    t.Field("bannerSeconds", &H::bannerSeconds);
}

}  // namespace clawmachine

#pragma once
// The crane game's keys on the desktop. Arrows or W, A, S, D steer the claw
// through the level's on-screen joystick, whose handle shows the direction;
// Space presses the catch button (held, it stays down); Enter presses the
// button of the win or lose screen; Esc opens and closes the settings. A
// finger or the mouse on the joystick takes precedence, and nothing is read
// while a text field has the keyboard.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
}
class CatchToyButton;

class KeyboardControls : public engine::Component {
public:
    // The steering keys held now, as joystick axes on the unit circle.
    static engine::Vector2 SteeringKeys();

    void Update() override;
    void OnDisable() override;

private:
    void Steer();
    void Catch();
    void PressResultButton();
    void ToggleSettings();
    bool Idle() const;
    static bool TextFieldFocused();

    engine::Ref<engine::Joystick> steered;  // the joystick the keys moved last
    engine::Ref<CatchToyButton> pressed;    // the catch button held down by Space
};

/*
 * Sets the local tilt afresh every frame, so nothing builds up and a centred stick means no tilt.
 * With a joystickModificator of 30, a deflection of 0.5 gives 15 degrees.
 */
#include "game/claw/RealJoystickController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Joystick.h"

void RealJoystickController::Update() {
    const engine::Joystick& stick = CLAW_REQUIRE(joystick);
    transform->SetLocalEulerAngles(
        engine::Vector3(stick.Vertical() * joystickModificator, 0, -stick.Horizontal() * joystickModificator));
}

CLAW_REGISTER_COMPONENT(RealJoystickController) {
    t.Field("joystick", &RealJoystickController::joystick);
    t.Field("joystickModificator", &RealJoystickController::joystickModificator);
}

/*
 * Tilts the lever step by step: each physics tick limits the tilt it finds, then adds a turn
 * proportional to the stick's deflection. The tilt builds up, so centring the stick leaves the
 * lever where it is until ReturnJoystick tweens it to zero. RestartTween stops that tween, so it
 * no longer competes with the ticks for the rotation.
 */
#include "game/claw/PropJoystickController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Joystick.h"

using engine::Vector3;

void PropJoystickController::FixedUpdate() {
    engine::Transform& lever = CLAW_REQUIRE(propJoyStick);
    const Vector3 local = lever.LocalEulerAngles();
    // A small negative tilt can be read back as a large angle: 350 becomes -10 here. Taken as it
    // stands, it would pass the upper limit of 35 and throw the lever to the opposite side.
    const float zs = Signed(local.z);
    const float xs = Signed(local.x);
    const float b = propJoystickBoundaries;
    // The limits act before this tick's tilt, so one tick may pass them.
    if (xs < -b) lever.SetLocalEulerAngles(Vector3(-b, lever.EulerAngles().y, lever.EulerAngles().z));
    if (xs > b) lever.SetLocalEulerAngles(Vector3(b, lever.EulerAngles().y, lever.EulerAngles().z));
    if (zs < -b) lever.SetEulerAngles(Vector3(lever.EulerAngles().x, lever.EulerAngles().y, -b));
    if (zs > b) lever.SetEulerAngles(Vector3(lever.EulerAngles().x, lever.EulerAngles().y, b));

    const engine::Joystick& stick = CLAW_REQUIRE(joystick);
    const float step = propJoystickSpeed * engine::Time::DeltaTime();
    // At the default speed of 2, a deflection of 1 adds 2 degrees per second.
    lever.Rotate(Vector3(stick.Vertical() * step, 0, -stick.Horizontal() * step));
    // The lever tilts; it never turns about the vertical axis.
    lever.SetEulerAngles(Vector3(lever.EulerAngles().x, 0, lever.EulerAngles().z));
}

void PropJoystickController::RestartTween() { engine::Tween::Kill(&CLAW_REQUIRE(propJoyStick)); }

void PropJoystickController::ReturnJoystick() {
    engine::Tween::LocalRotate(&CLAW_REQUIRE(propJoyStick), Vector3(0, 0, 0), returnToStartPositionTime);
}

CLAW_REGISTER_COMPONENT(PropJoystickController) {
    t.Field("joystick", &PropJoystickController::joystick);
    t.Field("propJoyStick", &PropJoystickController::propJoyStick);
    t.Field("propJoystickSpeed", &PropJoystickController::propJoystickSpeed);
    t.Field("propJoystickBoundaries", &PropJoystickController::propJoystickBoundaries);
    t.Field("returnToStartPositionTime", &PropJoystickController::returnToStartPositionTime);
    t.Command("RestartTween", &PropJoystickController::RestartTween);
    t.Command("ReturnJoystick", &PropJoystickController::ReturnJoystick);
}

#pragma once
// A 3D joystick lever beside the claw: tilts with the on-screen joystick in
// physics ticks, within a limit about its x and z axes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
}

class PropJoystickController : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Transform> propJoyStick;
    float propJoystickSpeed = 2.0f;
    float propJoystickBoundaries = 35.0f;
    float returnToStartPositionTime = 0.0f;

    void FixedUpdate() override;
    void RestartTween();
    void ReturnJoystick();

    // Angles above 180 degrees read as negative.
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
};

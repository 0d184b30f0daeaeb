#pragma once
// A lever whose tilt is the on-screen joystick's deflection, directly.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
}

class RealJoystickController : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystick;
    float joystickModificator = 0.0f;

    void Update() override;
};

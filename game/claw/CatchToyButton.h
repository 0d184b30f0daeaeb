#pragma once
// The 3D catch button: a press asks the claw for a catch and sinks the
// button; leaving or releasing brings it back up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClawController;

class CatchToyButton : public engine::Component {
public:
    engine::Ref<ClawController> clawController;
    float buttonClickAnimationSpeed = 0.0f;
    float buttonClickAnimationSpeedBack = 0.0f;

    static constexpr float pressedY = -0.2f;
    static constexpr float restY = 0.0f;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;

private:
    void MoveTo(float y, float duration);
};

#pragma once
// The 3D rotate button: while a press that began on it is held, the claw
// head turns about its own vertical axis.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClawController;

class RotateClawButton : public engine::Component {
public:
    engine::Ref<ClawController> clawController;
    float buttonClickAnimationSpeed = 0.0f;
    float buttonClickAnimationSpeedBack = 0.0f;
    float rotateSpeed = 0.0f;

    static constexpr float pressedY = -0.2f;
    static constexpr float restY = 0.0f;

    bool IsHeld() const { return held; }

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;

private:
    void MoveTo(float y, float duration);
    // Drag notifications come only when the pointer moves, but a held press
    // turns the claw whether or not it does; so the press is tracked here.
    bool held = false;
};

/*
 * Pointer events set the held flag and start the button's press or release animation, while Update
 * turns the claw head for as long as the flag stands.
 */
#include "game/claw/RotateClawButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/claw/ClawController.h"

void RotateClawButton::OnPointerDown(const engine::PointerEventData&) {
    held = true;
    MoveTo(pressedY, buttonClickAnimationSpeed);
}

void RotateClawButton::OnPointerUp(const engine::PointerEventData&) {
    held = false;
    MoveTo(restY, buttonClickAnimationSpeedBack);
}

// Leaving the button only raises it; the press still counts as held, so the claw goes on turning
// until the pointer is released.
void RotateClawButton::OnPointerExit(const engine::PointerEventData&) { MoveTo(restY, buttonClickAnimationSpeedBack); }

// A release may not arrive while disabled, and a flag left set would resume turning once enabled
// again.
void RotateClawButton::OnDisable() { held = false; }

void RotateClawButton::Update() {
    if (!held) return;
    ClawController& crane = CLAW_REQUIRE(clawController);
    engine::GameObject& head = crane.claw.Required(&crane, "claw");
    head.transform->Rotate(engine::Vector3(0, rotateSpeed * engine::Time::DeltaTime(), 0));
}

void RotateClawButton::MoveTo(float y, float duration) {
    // The old tween must end first, or a quick release would have two tweens pulling y apart.
    engine::Tween::Kill(transform);
    engine::Tween::LocalMoveY(transform, y, duration);
}

CLAW_REGISTER_COMPONENT(RotateClawButton) {
    t.Field("clawController", &RotateClawButton::clawController);
    t.Field("buttonClickAnimationSpeed", &RotateClawButton::buttonClickAnimationSpeed);
    t.Field("buttonClickAnimationSpeedBack", &RotateClawButton::buttonClickAnimationSpeedBack);
    t.Field("rotateSpeed", &RotateClawButton::rotateSpeed);
}

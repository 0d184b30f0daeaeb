#include "game/claw/CatchToyButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/claw/ClawController.h"

void CatchToyButton::OnPointerDown(const engine::PointerEventData&) {
    engine::Haptics::Pulse(25);  // the thumb feels the press (with the vibration setting on)
    CLAW_REQUIRE(clawController).CatchToy();
    MoveTo(pressedY, buttonClickAnimationSpeed);
}

void CatchToyButton::OnPointerUp(const engine::PointerEventData&) { MoveTo(restY, buttonClickAnimationSpeedBack); }
void CatchToyButton::OnPointerExit(const engine::PointerEventData&) { MoveTo(restY, buttonClickAnimationSpeedBack); }

void CatchToyButton::MoveTo(float y, float duration) {
    engine::Tween::Kill(transform);
    engine::Tween::LocalMoveY(transform, y, duration);
}

CLAW_REGISTER_COMPONENT(CatchToyButton) {
    t.Field("clawController", &CatchToyButton::clawController);
    t.Field("buttonClickAnimationSpeed", &CatchToyButton::buttonClickAnimationSpeed);
    t.Field("buttonClickAnimationSpeedBack", &CatchToyButton::buttonClickAnimationSpeedBack);
}

/*
 * Turns pointer events into a catch request and a short vertical tween, and recolours the cap
 * whenever the claw's readiness for a catch changes. The claw alone decides whether a press
 * counts. The button remembers only the state it last showed and the colour the cap had at the
 * start.
 */
#include "game/claw/CatchToyButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/claw/ClawController.h"

void CatchToyButton::Start() {
    if (engine::MeshRenderer* cap = buttonRenderer.Get()) availableColor = cap->material.baseColor;
}

void CatchToyButton::LateUpdate() {
    const bool available = CLAW_REQUIRE(clawController).CanCatch();
    // Writes the colour only on a change; looksAvailable starts true, which matches the colour
    // Start saved.
    if (available == looksAvailable) return;
    looksAvailable = available;
    if (engine::MeshRenderer* cap = buttonRenderer.Get())
        cap->material.baseColor = available ? availableColor : unavailableColor;
}

// The button sinks only for a press the claw takes: a refused press leaves
// it up, so the player sees that no catch started.
void CatchToyButton::OnPointerDown(const engine::PointerEventData&) {
    ClawController& claw = CLAW_REQUIRE(clawController);
    // Read before CatchToy, since a started catch clears canMove and CanCatch would then answer
    // false.
    const bool accepted = claw.CanCatch();
    claw.CatchToy();
    if (!accepted) return;
    engine::Haptics::Pulse(25);  // the thumb feels the press (with the vibration setting on)
    MoveTo(pressedY, buttonClickAnimationSpeed);
}

void CatchToyButton::OnPointerUp(const engine::PointerEventData&) { MoveTo(restY, buttonClickAnimationSpeedBack); }
void CatchToyButton::OnPointerExit(const engine::PointerEventData&) { MoveTo(restY, buttonClickAnimationSpeedBack); }

void CatchToyButton::MoveTo(float y, float duration) {
    // Ends a tween still running, so a quick release does not leave two of them pulling the same
    // y.
    engine::Tween::Kill(transform);
    engine::Tween::LocalMoveY(transform, y, duration);
}

CLAW_REGISTER_COMPONENT(CatchToyButton) {
    t.Field("clawController", &CatchToyButton::clawController);
    t.Field("buttonClickAnimationSpeed", &CatchToyButton::buttonClickAnimationSpeed);
    t.Field("buttonClickAnimationSpeedBack", &CatchToyButton::buttonClickAnimationSpeedBack);
    t.Field("buttonRenderer", &CatchToyButton::buttonRenderer);
    t.Field("unavailableColor", &CatchToyButton::unavailableColor);
}

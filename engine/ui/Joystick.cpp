/*
 * Converts a pointer's offset from the base's centre into axes within the unit circle and places
 * the handle to match. The first pointer to press becomes the owner, and drags and releases from
 * others are ignored while it holds. Release and disabling both reset the axes through SetAxes,
 * which does not apply the dead zone.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Joystick) {
    t.Field("base", &Joystick::base);
    t.Field("handle", &Joystick::handle);
    t.Field("handleRange", &Joystick::handleRange);
    t.Field("deadZone", &Joystick::deadZone);
}

namespace {
Vector2 ClampToUnitCircle(Vector2 v) {
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}
}  // namespace

void Joystick::SetAxes(float horizontal, float vertical) {
    input = ClampToUnitCircle({horizontal, vertical});
    PlaceHandle();
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held && e.pointerId != owner) return;
    held = true;
    owner = e.pointerId;
    FollowPointer(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (held && e.pointerId == owner) FollowPointer(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (held && e.pointerId != owner) return;
    held = false;
    SetAxes(0, 0);
}

void Joystick::OnDisable() {
    held = false;
    SetAxes(0, 0);
}

void Joystick::FollowPointer(Vector2 screenPoint) {
    RectTransform* b = base.Get() ? base.Get() : GetComponent<RectTransform>();
    if (!b) return;
    const Rect r = b->WorldRect();
    const float radius = r.width * 0.5f;
    if (radius <= 0) return;
    // With a radius of 100, a pointer 150 to the right gives 1.5, clamped to 1.
    Vector2 v = ClampToUnitCircle((screenPoint - r.Center()) / radius);
    // Offsets past the dead zone are not rescaled, so the axes jump from 0 straight to about
    // deadZone.
    if (glm::length(v) < deadZone) v = {0, 0};
    input = v;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* h = handle.Get();
    RectTransform* b = base.Get() ? base.Get() : GetComponent<RectTransform>();
    if (!h || !b) return;
    // The handle is a centred child of the base, placed in reference pixels.
    const float scale = b->ScaleFactor();
    // WorldRect is in screen pixels: a width of 200 at scale 2 makes a radius of 50 reference
    // pixels.
    const float radius = scale > 0 ? b->WorldRect().width * 0.5f / scale : 0.0f;
    h->anchoredPosition = input * radius * handleRange;
}

}  // namespace engine

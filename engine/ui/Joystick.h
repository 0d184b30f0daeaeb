#pragma once
// The on-screen joystick: pressing or dragging on it moves the handle towards
// the pointer, at most `handleRange` x the base's radius from the base's
// centre; the axes are the handle's offset over that distance, each in -1..1.
// Releasing the pointer centres the handle. The finger that grabbed the
// joystick owns it until it lifts: other fingers on it move nothing, and
// their lifting does not let it go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component {
public:
    Ref<RectTransform> base;  // its half width is the radius
    Ref<RectTransform> handle;
    float handleRange = 1.0f;
    float deadZone = 0.0f;  // offsets shorter than this (0..1) read as centred

    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    Vector2 Direction() const { return input; }
    bool IsHeld() const { return held; }
    // Sets the axes (clamped to the unit circle) and places the handle.
    void SetAxes(float horizontal, float vertical);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void FollowPointer(Vector2 screenPoint);
    void PlaceHandle();
    Vector2 input{0, 0};
    bool held = false;
    int owner = 0;  // the pointer holding it, while held
};

}  // namespace engine

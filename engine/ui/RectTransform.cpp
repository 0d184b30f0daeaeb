/*
 * Resolves anchors, pivot and size into screen rectangles by recursing through parent elements up
 * to the canvas, whose own rectangle is the screen. RectIn does the arithmetic for a given parent
 * rectangle and scale, so WorldRect and the canvas's layout pass share it. Nothing is cached here:
 * each query walks up again and reflects the current fields. The last methods place non-UI objects
 * relative to their nearest host element.
 */
#include "engine/ui/RectTransform.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

CLAW_REGISTER_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
}

namespace {

Vector2 LocalScale2(const Transform* t) {
    Vector3 s = t->LocalScale();
    return {s.x, s.y};
}

// The element that is the canvas itself covers the screen, whatever its fields say.
bool IsCanvasRoot(const RectTransform* rt) { return rt->GetComponent<Canvas>() != nullptr; }

Rect ScreenRect(const RectTransform* rt) {
    if (Canvas* c = rt->GetCanvas()) return c->PixelRect();
    return {0, 0, 0, 0};
}

// Looks only at the direct parent; a plain object in between ends the chain, and the element then
// lays out in the screen.
RectTransform* ParentElement(const RectTransform* rt) {
    GameObject* p = rt->gameObject->ParentObject();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Screen pixels per reference pixel of the parent's space: the canvas scale
// times every local scale between the canvas and this element.
Vector2 ParentScale(const RectTransform* rt) {
    RectTransform* parent = ParentElement(rt);
    // The recursion ends here with the canvas scale alone, so the canvas object's own local scale
    // is never applied; without a canvas the scale is 1.
    if (!parent || IsCanvasRoot(parent) || IsCanvasRoot(rt)) return Vector2(rt->GetCanvas() ? rt->GetCanvas()->ScaleFactor() : 1.0f);
    return ParentScale(parent) * LocalScale2(parent->transform);
}

}  // namespace

Canvas* RectTransform::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentElement(this);
    if (parent && !IsCanvasRoot(this)) return parent->WorldRect();
    return ScreenRect(this);
}

Rect RectTransform::WorldRect() const {
    if (IsCanvasRoot(this)) return ScreenRect(this);
    return RectIn(ParentRect(), ParentScale(this));
}

Rect RectTransform::RectIn(const Rect& parent, Vector2 ps) const {
    const Vector2 aMin = parent.Min() + parent.Size() * anchorMin;
    const Vector2 aMax = parent.Min() + parent.Size() * anchorMax;
    // For a parent 1000 wide at scale 2, anchors 0 to 1 and sizeDelta -20 give 1000 - 40 = 960;
    // with pivot 0.5 the left edge lies at 500 - 480 = 20.
    const Vector2 size = ((aMax - aMin) + sizeDelta * ps) * LocalScale2(transform);
    // Local scale has no part in this point, so an element grows and shrinks around its pivot.
    const Vector2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition * ps;
    const Vector2 min = pivotPos - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::RectSize() const {
    const Vector2 ps = ParentScale(this);
    const Rect parent = ParentRect();
    // Undoes the parent scale and leaves out the element's own local scale: the example in RectIn
    // gives 1000 / 2 - 20 = 480 reference pixels.
    return parent.Size() * (anchorMax - anchorMin) / ps + sizeDelta;
}

float RectTransform::ScaleFactor() const { return (ParentScale(this) * LocalScale2(transform)).y; }

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Rect r = WorldRect();
    const Vector2 pivotPos = r.Min() + r.Size() * pivot;
    const Vector2 s = ParentScale(this) * LocalScale2(transform);
    // An axis scaled to zero has no inverse, so it reads 0 instead of dividing by zero.
    return {s.x != 0 ? (screenPoint.x - pivotPos.x) / s.x : 0.0f, s.y != 0 ? (screenPoint.y - pivotPos.y) / s.y : 0.0f};
}

Vector2 RectTransform::PivotPosition() const {
    const Rect r = WorldRect();
    return r.Min() + r.Size() * pivot;
}

RectTransform* RectTransform::HostOf(const Transform* t) {
    // Starts at the parent, so an element is never its own host.
    for (const Transform* p = t ? t->Parent() : nullptr; p; p = p->Parent())
        if (auto* rt = p->gameObject->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

glm::mat4 RectTransform::UiObjectToScreenMatrix(const Transform* t) {
    RectTransform* host = HostOf(t);
    if (!host) return glm::mat4(1.0f);
    const Vector2 pivotPx = host->PivotPosition();
    const Vector2 s = ParentScale(host) * LocalScale2(host->transform);
    // Placement relative to the host, then the host's pixels: +z into the screen, as the engine's forward.
    const glm::mat4 relative = host->transform->WorldToLocalMatrix() * t->LocalToWorldMatrix();
    // Scaling applies before the translation, so the host's local origin lands on its pivot in the
    // screen; depth has no scale of its own and takes the vertical one.
    const glm::mat4 toScreen = glm::scale(glm::translate(glm::mat4(1.0f), Vector3(pivotPx, 0.0f)), Vector3(s.x, s.y, s.y));
    return toScreen * relative;
}

}  // namespace engine

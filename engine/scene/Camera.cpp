/*
 * Turns the camera's lens fields and transform into projection and view matrices, and converts
 * between screen pixels and world points. The point conversions do not invert those matrices; they
 * scale by HalfExtents, so both routes must keep using the same aspect, field of view and
 * orthographic size or picked points drift from the drawn image.
 */
#include "engine/scene/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Screen.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Camera) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("aspect", &Camera::aspect);
    t.Field("depth", &Camera::depth);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("viewportRect", &Camera::viewportRect);
}

Vector4 Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {viewportRect.x * w, viewportRect.y * h, viewportRect.z * w, viewportRect.w * h};
}

float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    Vector4 r = PixelRect();
    // A full 720x1280 viewport gives 0.5625, and one of half the width 0.28125. A rectangle
    // without height gives 1 rather than a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float a = Aspect();
    if (orthographic) {
        const float s = orthographicSize;
        return glm::orthoLH_NO(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::ViewMatrix() const {
    // Scale is left out so a scaled parent cannot stretch the view; the point conversions below
    // also use position and rotation alone.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), transform->Position()) * glm::mat4_cast(transform->Rotation());
    return glm::inverse(placement);
}

Vector2 Camera::ScreenToViewportPoint(Vector2 p) const {
    Vector4 r = PixelRect();
    return {r.z > 0 ? (p.x - r.x) / r.z : 0.0f, r.w > 0 ? (p.y - r.y) / r.w : 0.0f};
}

// Half extents of the view at distance z in front of the camera.
static Vector2 HalfExtents(const Camera& c, float z) {
    const float a = c.Aspect();
    if (c.orthographic) return {c.orthographicSize * a, c.orthographicSize};
    const float h = std::tan(c.fieldOfView * 0.5f * math::Deg2Rad) * z;
    return {h * a, h};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    // Maps pixels to -1..1, then to view units. On a full 720x1280 screen at 60 degrees, pixel
    // (720, 640) with z 10 gives ndc (1, 0), half extents of about (3.25, 5.77) and local (3.25,
    // 0, 10).
    Vector2 ndc = ScreenToViewportPoint({sp.x, sp.y}) * 2.0f - 1.0f;
    Vector2 half = HalfExtents(*this, sp.z);
    Vector3 local(ndc.x * half.x, ndc.y * half.y, sp.z);
    return transform->Position() + transform->Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 wp) const {
    Vector3 local = glm::inverse(transform->Rotation()) * (wp - transform->Position());
    Vector2 half = HalfExtents(*this, local.z);
    // In perspective the extents are zero at z 0, which yields the centre of the rectangle, and
    // negative behind the camera, which mirrors the point; callers tell these cases by the
    // returned z.
    Vector2 ndc(half.x != 0 ? local.x / half.x : 0.0f, half.y != 0 ? local.y / half.y : 0.0f);
    Vector4 r = PixelRect();
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, local.z};
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
    Vector3 a = ScreenToWorldPoint({p.x, p.y, nearClipPlane});
    // A second point one unit deeper gives the direction for both projections: perspective rays
    // spread out, orthographic ones stay parallel.
    Vector3 b = ScreenToWorldPoint({p.x, p.y, nearClipPlane + 1.0f});
    return {a, glm::normalize(b - a)};
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto cams = Engine::Current().FindObjectsOfType<Camera>();
    for (Camera* c : cams)
        if (c->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine

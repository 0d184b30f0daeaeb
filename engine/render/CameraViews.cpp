/*
 * Turns the scene's cameras into the views the renderer draws, sorted by rising depth. Each
 * camera's matrices, clear colour and fractional viewport become one CameraView in target pixels;
 * a scene with no camera gets a fixed view, so the list is never empty.
 */
#include "engine/render/CameraViews.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSettings.h"

namespace engine::render {

namespace {
CameraView DefaultView(int w, int h) {
    // Without a camera the scene is seen from a spot in front of the origin.
    CameraView v;
    v.position = Vector3(0, 4, -8);
    Quaternion look = glm::quatLookAtLH(glm::normalize(Vector3(0, 0.5f, 0) - v.position), Vector3(0, 1, 0));
    v.view = GlViewMatrix(v.position, look);
    v.projection = glm::perspective(glm::radians(50.0f), static_cast<float>(w) / static_cast<float>(h), 0.1f, 200.0f);
    v.clearColor = RenderSettings::Current().background;
    v.width = w;
    v.height = h;
    return v;
}

CameraView FromCamera(const Camera& c, int w, int h) {
    CameraView v;
    // The camera's matrices already map its +z-forward view space to GL clip space.
    v.view = c.ViewMatrix();
    v.projection = c.ProjectionMatrix();
    v.position = c.transform->Position();
    v.clearColor = c.clearColor;
    const Vector4 r = c.viewportRect;
    v.x = static_cast<int>(std::lround(r.x * static_cast<float>(w)));
    v.y = static_cast<int>(std::lround(r.y * static_cast<float>(h)));
    // At least one pixel, so a tiny rect cannot give an empty viewport. A width of 0.25 on a 1080
    // target gives 270.
    v.width = std::max(1, static_cast<int>(std::lround(r.z * static_cast<float>(w))));
    v.height = std::max(1, static_cast<int>(std::lround(r.w * static_cast<float>(h))));
    // The margin of 0.001 lets a full-screen rect with float error still count as full.
    v.overUi = r.x > 0.001f || r.y > 0.001f || r.z < 0.999f || r.w < 0.999f;
    return v;
}
}  // namespace

glm::mat4 GlViewMatrix(const Vector3& position, const Quaternion& rotation) {
    // Inverting the camera's pose gives a space with +z ahead; the scale then negates z for GL.
    // From an unrotated camera at (0, 4, -8), the origin lands at (0, -4, 8), then (0, -4, -8).
    glm::mat4 eye = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(eye);
}

std::vector<CameraView> CollectCameraViews(int w, int h) {
    std::vector<Camera*> cams = Engine::Current().FindObjectsOfType<Camera>();
    if (cams.empty()) return {DefaultView(w, h)};
    // Stable, so cameras of equal depth keep the order they were found in.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::vector<CameraView> views;
    for (Camera* c : cams) views.push_back(FromCamera(*c, w, h));
    return views;
}

}  // namespace engine::render

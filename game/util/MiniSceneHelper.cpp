/*
 * Shows and hides a small scene by switching its own object, and moves the main camera to one of
 * its anchors. SetCamera() parents the camera to the anchor, so the goal is always the local zero
 * pose, reached at once or through Glide().
 */
#include "game/util/MiniSceneHelper.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"

// The scene hides itself on start and stays hidden until StartScene() is called.
void MiniSceneHelper::Start() { gameObject->SetActive(false); }

void MiniSceneHelper::StartScene() { gameObject->SetActive(true); }

void MiniSceneHelper::StopScene() { gameObject->SetActive(false); }

void MiniSceneHelper::SetCamera(int position, float time, std::function<void()> callback) {
    // The negative test must come first, as the index is cast to an unsigned type below.
    if (position < 0 || position >= static_cast<int>(CameraPositions.size()))
        throw std::out_of_range("MiniSceneHelper.SetCamera: no camera position " + std::to_string(position) + " of " +
                                std::to_string(CameraPositions.size()));
    engine::Transform& anchor = CLAW_REQUIRE(CameraPositions[static_cast<size_t>(position)]);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw engine::MissingReference("MiniSceneHelper.SetCamera: no main camera");
    engine::Transform* cam = camera->transform;
    cam->SetParent(&anchor, true);
    // Here the callback is handed to the glide and runs when that ends, not when SetCamera()
    // returns.
    if (time > 0) {
        // Routines only run on an active object; an inactive mini scene leaves the camera where it is.
        if (gameObject->ActiveInHierarchy()) StartCoroutine(Glide(this, cam, time, std::move(callback)));
        return;
    }
    cam->SetLocalPosition({0, 0, 0});
    cam->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (callback) callback();
}

// Needs time > 0, which SetCamera() ensures, because each step divides by it. With time = 2, a
// frame of 0.5 s advances t by 0.25.
engine::Routine MiniSceneHelper::Glide(MiniSceneHelper* self, engine::Ref<engine::Transform> camera, float time,
                                       std::function<void()> callback) {
    const engine::Vector3 p0 = camera.Required(self, "camera").LocalPosition();
    const engine::Quaternion q0 = camera->LocalRotation();
    const engine::Quaternion identity(1, 0, 0, 0);
    float t = 0;
    while (t < 1) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        // Resolved anew each frame, since the camera may be destroyed while the routine is
        // suspended.
        engine::Transform& cam = camera.Required(self, "camera");
        cam.SetLocalPosition(p0 + (engine::Vector3(0, 0, 0) - p0) * k);
        cam.SetLocalRotation(engine::math::Nlerp(q0, identity, k));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime() / time;
    }
    // The loop ends without drawing t = 1, so the exact final pose is written here before the
    // callback sees it.
    engine::Transform& cam = camera.Required(self, "camera");
    cam.SetLocalPosition({0, 0, 0});
    cam.SetLocalRotation(identity);
    if (callback) callback();
}

CLAW_REGISTER_COMPONENT(MiniSceneHelper) {
    t.Field("CameraPositions", &MiniSceneHelper::CameraPositions);
    t.Command("StartScene", &MiniSceneHelper::StartScene);
    t.Command("StopScene", &MiniSceneHelper::StopScene);
}

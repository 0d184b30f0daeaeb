#include "engine/render/CameraViews.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/RenderSettings.h"

namespace engine::render {

glm::mat4 GlViewMatrix(const Vector3& position, const Quaternion& rotation) {
    glm::mat4 eye = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(eye);
}

std::vector<CameraView> CollectCameraViews(int w, int h) {
    // Without a camera the scene is seen from a default spot in front of the origin.
    CameraView v;
    v.position = Vector3(0, 4, -8);
    Quaternion look = glm::quatLookAtLH(glm::normalize(Vector3(0, 0.5f, 0) - v.position), Vector3(0, 1, 0));
    v.view = GlViewMatrix(v.position, look);
    v.projection = glm::perspective(glm::radians(50.0f), static_cast<float>(w) / static_cast<float>(h), 0.1f, 200.0f);
    v.clearColor = RenderSettings::Current().background;
    v.width = w;
    v.height = h;
    return {v};
}

}  // namespace engine::render

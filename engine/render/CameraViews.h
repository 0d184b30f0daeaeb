#pragma once
// The views to draw this frame, from the scene's enabled cameras by depth.
#include <vector>

#include "engine/render/CameraView.h"

namespace engine::render {

std::vector<CameraView> CollectCameraViews(int targetWidth, int targetHeight);

// World to GL eye space for an eye placed and turned like an engine object
// (+z forward): the engine's view with z flipped.
glm::mat4 GlViewMatrix(const Vector3& position, const Quaternion& rotation);

}  // namespace engine::render

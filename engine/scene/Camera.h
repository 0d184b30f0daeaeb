#pragma once
// A view into the scene. View space follows the engine's axes (+x right, +y up,
// +z forward); ProjectionMatrix maps it to OpenGL-style clip space (NDC z in
// -1..1, w = view z), so the renderer can use Projection * View directly.
// Screen points are pixels with the origin bottom-left; their z is the
// distance in front of the camera along its forward axis.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Ray.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 0.0f;  // width / height; 0 or less follows the screen (and viewport)
    float depth = 0.0f;   // cameras draw in increasing depth
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Normalised (x, y, width, height) of the screen the camera draws into.
    Vector4 viewportRect{0, 0, 1, 1};

    float Aspect() const;
    // The camera's rectangle in screen pixels: (x, y, width, height).
    Vector4 PixelRect() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewMatrix() const;  // world to view (inverse of the camera's placement, without scale)

    // (x, y) screen pixels plus z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // Back to (x, y) pixels and z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Vector2 ScreenToViewportPoint(Vector2 screenPoint) const;

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* Main();
};

}  // namespace engine

#pragma once
// Vector and rotation types shared by the engine and the game.
// Conventions: +x right, +y up, +z forward; angles in degrees at the API.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

// Rotation from Euler angles in degrees: z first, then x, then y (about fixed axes).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// The inverse of Euler, each angle in [0, 360).
Vector3 ToEuler(const Quaternion& q);
float Repeat360(float angle);
// The share of what is left that an exponential approach at `rate` per second
// covers in `dt` seconds. Unlike rate * dt it gives the same curve at every
// frame rate: two frames of dt cover what one frame of 2 dt does.
float ApproachFactor(float rate, float dt);
// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
}  // namespace math

}  // namespace engine

/*
 * Converts between Euler angles in degrees and quaternions, with small helpers for wrapping angles
 * and blending; ToEuler takes apart the product order that Euler builds, so the two must change
 * together.
 */
#include "engine/core/MathTypes.h"

#include <cmath>

namespace engine::math {

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float Repeat360(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder rounds when 360 is added: -0.000001 becomes exactly 360, which
    // this brings back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Vector3 ToEuler(const Quaternion& qIn) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    const float r12 = m[2][1];  // row 1, col 2
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = glm::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; flipping the sign takes the shorter way round.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}

float ApproachFactor(float rate, float dt) {
    if (rate <= 0.0f || dt <= 0.0f) return 0.0f;
    return 1.0f - std::exp(-rate * dt);
}

}  // namespace engine::math

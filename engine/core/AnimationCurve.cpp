/*
 * Builds and samples a curve of keyframes. The constructor and both factories add keys through
 * AddKey, which keeps them sorted, so Evaluate can find the two keys around a time by binary
 * search and blend them.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) {
    for (const Keyframe& key : k) AddKey(key);
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& a, float t) { return a.time < t; });
    if (it != keys.end() && it->time == key.time) *it = key;
    else keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& a) { return t < a.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Above zero, because AddKey never keeps two keys at one time. The end tests above guarantee a
    // key on both sides.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are slopes per unit of time, so scale them by the span.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times the second key replaces the first, leaving a constant v1.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Zero slopes flatten both ends: from 0 to 10, a quarter of the way gives 1.5625, not 2.5.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

}  // namespace engine

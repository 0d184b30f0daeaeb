#pragma once
// A curve through keyframes, each with a value and in/out slopes, evaluated
// as a cubic Hermite spline between neighbouring keys. Outside the keys it
// holds the first or last value, so eased interpolations never overshoot in time.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keeps the keys ordered by time; a key at an existing time replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys; }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine

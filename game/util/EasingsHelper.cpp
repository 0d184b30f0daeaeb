/*
 * Maps a progress value to an eased factor, with EaseValue() choosing the curve.
 */
#include "game/util/EasingsHelper.h"

#include <cmath>

float EasingsHelper::EaseValue(float x, EaseType ease) {
    switch (ease) {
        case EaseType::easeInOutSine: return easeInOutSine(x);
        case EaseType::easeOutBounce: return easeOutBounce(x);
        case EaseType::easeOutElastic: return easeOutElastic(x);
        // easeNone and values outside the enum stay linear.
        default: return x;
    }
}

float EasingsHelper::easeInOutSine(float x) {
    return -(std::cos(3.14159265f * x) - 1.0f) / 2.0f;
}

float EasingsHelper::easeOutBounce(float x) {
    // Single-precision constants as the curve was first tuned; the third band
    // is compared in double precision.
    const float n = 7.5625f;
    if (x < 0.36363637f) return n * x * x;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return n * x * x + 0.75f;
    }
    if (static_cast<double>(x) < 0.9090909090909091) {
        x -= 0.8181818f;
        return n * x * x + 0.9375f;
    }
    // The last band ends on 1: for x = 1, 0.0454545 squared times 7.5625 is 0.015625, plus
    // 0.984375.
    x -= 0.95454544f;
    return n * x * x + 0.984375f;
}

float EasingsHelper::easeOutElastic(float x) {
    // Starts at 0, since the sine is -1 there, but ends at about 1.0005, not exactly 1.
    return std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * 2.0943952f) + 1.0f;
}

#pragma once
// Easing functions from [0, 1] to a factor; nothing clamps x, so callers may overshoot on purpose.

enum class EaseType { easeNone = 0, easeInOutSine = 1, easeOutBounce = 2, easeOutElastic = 3 };

class EasingsHelper {
public:
    static float EaseValue(float x, EaseType ease);
    static float easeOutElastic(float x);
    static float easeOutBounce(float x);

private:
    static float easeInOutSine(float x);
};

#pragma once
// One finger on the screen, as the current frame sees it.
#include "engine/core/MathTypes.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // screen pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine

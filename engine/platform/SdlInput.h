#pragma once
// SDL events to the engine's input state: the mouse as a touch pointer,
// touches, keys, typed text and the gyroscope where the device has one.
#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/input/KeyCode.h"

union SDL_Event;
struct _SDL_Sensor;

namespace engine::platform {

class SdlInput {
public:
    ~SdlInput();
    void OpenSensors();
    void Close();
    // Window events come in window points with y down; input wants drawable
    // pixels with the origin bottom-left.
    void Feed(const SDL_Event& e, Vector2 windowSize, Vector2 drawableSize);

    static Vector2 ToScreenPixels(float x, float y, Vector2 windowSize, Vector2 drawableSize);
    static KeyCode KeyFromSdl(int32_t sdlKey);
    // SDL_BUTTON_LEFT, _RIGHT, _MIDDLE to 0, 1, 2; -1 for the others.
    static int MouseButtonFromSdl(int sdlButton);

private:
    void FeedGyro(const float rate[3], uint64_t timestampNs);
    _SDL_Sensor* gyro = nullptr;
    Quaternion attitude{1, 0, 0, 0};
    uint64_t lastGyroNs = 0;
};

}  // namespace engine::platform

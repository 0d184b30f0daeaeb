#pragma once
// SDL events to the engine's input state: the mouse as a touch pointer,
// touches, keys, typed text and the gyroscope where the device has one.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/ScreenLayout.h"

union SDL_Event;
struct _SDL_Sensor;

namespace engine::platform {

class SdlInput {
public:
    ~SdlInput();
    void OpenSensors();
    void Close();
    // Window events come in window points with y down; input wants pixels of
    // the game's frame with the origin bottom-left.
    void Feed(const SDL_Event& e, Vector2 windowSize, Vector2 drawableSize);
    // Where the game's frame lies in the drawable: pointers are given in its
    // pixels, and presses on the bars around it reach nothing.
    void SetFrame(const GameFrame& f) { frame = f; }

    static Vector2 ToScreenPixels(float x, float y, Vector2 windowSize, Vector2 drawableSize);
    static KeyCode KeyFromSdl(int32_t sdlKey);
    // SDL_BUTTON_LEFT, _RIGHT, _MIDDLE to 0, 1, 2; -1 for the others.
    static int MouseButtonFromSdl(int sdlButton);

private:
    void FeedGyro(const float rate[3], uint64_t timestampNs);
    // A press dropped on a bar drops its release as well.
    bool DropPress(bool down, bool inside, int id, std::vector<int>& dropped);
    GameFrame frame{0, 0, 0, 0};  // empty: the whole drawable
    std::vector<int> droppedButtons, droppedFingers;
    _SDL_Sensor* gyro = nullptr;
    Quaternion attitude{1, 0, 0, 0};
    uint64_t lastGyroNs = 0;
};

}  // namespace engine::platform

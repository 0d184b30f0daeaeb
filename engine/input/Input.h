#pragma once
// The current frame's input, for game code: a static front over the engine's
// InputSystem (see there for how state is fed and when edges clear).
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem;

class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, y up; the primary touch while fingers are down.
    static Vector2 MousePosition();
    // The primary touch on touch screens, else the mouse.
    static Vector2 PointerPosition();
    static int TouchCount();
    static Touch GetTouch(int i);
    static std::string InputString();
    // The mouse wheel's turn this frame, in notches; positive scrolls up.
    static float MouseScrollDelta();
    static bool GyroAvailable();
    static Quaternion GyroAttitude();
    static Vector3 GyroRotationRate();
    static Vector3 GyroRotationRateUnbiased();
    static void SetGyroEnabled(bool on);
    static bool GyroEnabled();

    // For the platform layer and tests; call before Engine::Frame.
    static void FeedKey(KeyCode k, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedText(const std::string& utf8);
    static void FeedMouseScroll(float notches);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void FeedGyro(Quaternion attitude);
    static void FeedGyroRate(Vector3 rate, Vector3 unbiasedRate);

    static InputSystem& System();
};

}  // namespace engine

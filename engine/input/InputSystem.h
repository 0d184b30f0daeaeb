#pragma once
// Input state of the current frame. The platform layer (or a test) feeds raw
// events before the frame runs; "went down/up this frame" edges and finished
// touches are cleared when the frame ends. Pointer presses, moves and releases
// are also queued for the EventSystem, which routes them in step 1.
// Touches and the mouse are separate pointers: a platform that turns touches
// into mouse events as well must drop those copies, or each tap counts twice.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MathTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// A raw pointer happening, in feed order. Mouse button 0 is pointer -1;
// touches use their finger id.
struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int pointerId = -1;
    Vector2 position{0, 0};
};

class InputSystem : public EngineSystem {
public:
    static constexpr int MouseButtons = 3;
    static constexpr int MousePointerId = -1;

    void EndFrame() override;

    // Queries
    bool GetKey(KeyCode k) const;
    bool GetKeyDown(KeyCode k) const;
    bool GetKeyUp(KeyCode k) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Follows the primary touch while fingers are down, as on phones the
    // pointer position is the first finger's.
    Vector2 MousePosition() const { return PointerPosition(); }
    // The primary touch when fingers are down, else the mouse.
    Vector2 PointerPosition() const;
    int TouchCount() const { return static_cast<int>(touches.size()); }
    Touch GetTouch(int i) const;
    const std::string& InputString() const { return inputString; }
    // The mouse wheel's turn this frame: positive away from the user (scroll up), in notches.
    float MouseScrollDelta() const { return scrollDelta; }
    bool GyroAvailable() const { return gyroAvailable; }
    bool GyroEnabled() const { return gyroEnabled; }
    void SetGyroEnabled(bool on) { gyroEnabled = on; }
    // Attitude and rates read as identity and zero while the gyroscope is off.
    Quaternion GyroAttitude() const;
    Vector3 GyroRotationRate() const;
    Vector3 GyroRotationRateUnbiased() const;

    // Feeding
    void FeedKey(KeyCode k, bool down);
    void FeedMouseButton(int button, bool down);
    void FeedMousePosition(Vector2 position);
    void FeedText(const std::string& utf8);
    void FeedMouseScroll(float notches) { scrollDelta += notches; }
    void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    void FeedGyro(Quaternion attitude);
    // Radians per second about the device axes; unbiased has the drift removed.
    void FeedGyroRate(Vector3 rate, Vector3 unbiasedRate);
    void SetGyroAvailable(bool available) { gyroAvailable = available; }

    // Pointer happenings not yet routed; the EventSystem takes them.
    std::vector<PointerSample> TakePointerSamples();

private:
    static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
    std::array<bool, KeyCount> keyHeld{}, keyDown{}, keyUp{};
    std::array<bool, MouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mousePosition{0, 0};
    std::vector<Touch> touches;
    std::string inputString;
    float scrollDelta = 0.0f;
    bool gyroAvailable = false;
    bool gyroEnabled = false;
    Quaternion gyroAttitude{1, 0, 0, 0};
    Vector3 gyroRate{0, 0, 0}, gyroRateUnbiased{0, 0, 0};
    std::vector<PointerSample> pointerSamples;
};

}  // namespace engine

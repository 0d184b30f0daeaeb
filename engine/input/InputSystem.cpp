/*
 * Turns raw key, mouse, touch and gyro events into state that can be polled during a frame. The
 * Feed methods update what is held and set one-frame edges, which EndFrame clears, so events must
 * arrive before the frame that reads them. Mouse and touch events also join a queue of pointer
 * samples; EndFrame leaves it alone, and it empties when TakePointerSamples is called.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace engine {
namespace {
size_t Index(KeyCode k) { return static_cast<size_t>(k); }
// Both bounds are excluded, so a valid key always indexes inside the arrays, which hold Count
// entries.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool ValidButton(int b) { return b >= 0 && b < InputSystem::MouseButtons; }
}  // namespace

void InputSystem::EndFrame() {
    keyDown.fill(false);
    keyUp.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    inputString.clear();
    scrollDelta = 0.0f;
    // Finished touches must go before the loop below, which would turn them Stationary and keep
    // them in the list.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

bool InputSystem::GetKey(KeyCode k) const { return ValidKey(k) && keyHeld[Index(k)]; }
bool InputSystem::GetKeyDown(KeyCode k) const { return ValidKey(k) && keyDown[Index(k)]; }
bool InputSystem::GetKeyUp(KeyCode k) const { return ValidKey(k) && keyUp[Index(k)]; }
bool InputSystem::GetMouseButton(int b) const { return ValidButton(b) && mouseHeld[static_cast<size_t>(b)]; }
bool InputSystem::GetMouseButtonDown(int b) const { return ValidButton(b) && mouseDown[static_cast<size_t>(b)]; }
bool InputSystem::GetMouseButtonUp(int b) const { return ValidButton(b) && mouseUp[static_cast<size_t>(b)]; }

// A lifted finger still supplies the position until EndFrame removes it; then the next oldest
// touch takes over.
Vector2 InputSystem::PointerPosition() const { return touches.empty() ? mousePosition : touches.front().position; }

Touch InputSystem::GetTouch(int i) const {
    // The default Touch has phase Began, so callers should check TouchCount first.
    if (i < 0 || i >= TouchCount()) return Touch{};
    return touches[static_cast<size_t>(i)];
}

// Feeds are stored even while the gyroscope is off, so enabling it shows the latest reading at
// once.
Quaternion InputSystem::GyroAttitude() const { return gyroEnabled ? gyroAttitude : Quaternion(1, 0, 0, 0); }
Vector3 InputSystem::GyroRotationRate() const { return gyroEnabled ? gyroRate : Vector3(0); }
Vector3 InputSystem::GyroRotationRateUnbiased() const { return gyroEnabled ? gyroRateUnbiased : Vector3(0); }

void InputSystem::FeedKey(KeyCode k, bool down) {
    if (!ValidKey(k)) return;
    size_t i = Index(k);
    // Auto-repeat from the platform is not a new press.
    if (down && !keyHeld[i]) keyDown[i] = true;
    if (!down && keyHeld[i]) keyUp[i] = true;
    // Updated last because the edge tests compare with the old state. A press and release within
    // one frame leaves both edges set and the key not held.
    keyHeld[i] = down;
}

void InputSystem::FeedMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    size_t i = static_cast<size_t>(b);
    if (down == mouseHeld[i]) return;
    (down ? mouseDown : mouseUp)[i] = true;
    mouseHeld[i] = down;
    // The left button is the touch pointer of the desktop build.
    if (b == 0)
        pointerSamples.push_back({down ? PointerSample::Kind::Down : PointerSample::Kind::Up, MousePointerId, mousePosition});
}

void InputSystem::FeedMousePosition(Vector2 position) {
    if (position == mousePosition) return;
    mousePosition = position;
    pointerSamples.push_back({PointerSample::Kind::Move, MousePointerId, position});
}

void InputSystem::FeedText(const std::string& utf8) { inputString += utf8; }

void InputSystem::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it != touches.end()) touches.erase(it);  // a lost end: start over
        touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
        pointerSamples.push_back({PointerSample::Kind::Down, fingerId, position});
        return;
    }
    if (it == touches.end()) return;  // movement of a finger we never saw go down
    // Adds up across events: moves from x 10 to 14 to 19 in one frame give 9. It needs the old
    // position, so it precedes the assignment.
    it->deltaPosition += position - it->position;
    it->position = position;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        it->phase = phase;
        pointerSamples.push_back({PointerSample::Kind::Up, fingerId, position});
    } else if (phase == TouchPhase::Moved) {
        // Began outlasts moves in the same frame, so a once-a-frame reader still sees the touch
        // start.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        pointerSamples.push_back({PointerSample::Kind::Move, fingerId, position});
    }
}

void InputSystem::FeedGyro(Quaternion attitude) {
    gyroAvailable = true;
    gyroAttitude = attitude;
}

void InputSystem::FeedGyroRate(Vector3 rate, Vector3 unbiasedRate) {
    gyroAvailable = true;
    gyroRate = rate;
    gyroRateUnbiased = unbiasedRate;
}

std::vector<PointerSample> InputSystem::TakePointerSamples() {
    std::vector<PointerSample> out;
    // Swapping empties the queue, so each sample is handed out once, in feed order.
    out.swap(pointerSamples);
    return out;
}

}  // namespace engine

/*
 * Passes static input calls on to the InputSystem of the current engine. Both sides go through
 * System(): the platform layer's Feed calls write to the same object that game code reads from. No
 * state is kept here, so a call made after the current engine has changed goes to the new engine's
 * input.
 */
#include "engine/input/Input.h"

#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem& Input::System() {
    Engine& e = Engine::Current();
    // Routing must exist whenever input does, or presses would never reach the UI.
    e.System<EventSystem>();
    return e.System<InputSystem>();
}

bool Input::GetKey(KeyCode k) { return System().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return System().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return System().GetKeyUp(k); }
bool Input::GetMouseButton(int b) { return System().GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return System().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return System().GetMouseButtonUp(b); }
Vector2 Input::MousePosition() { return System().MousePosition(); }
Vector2 Input::PointerPosition() { return System().PointerPosition(); }
int Input::TouchCount() { return System().TouchCount(); }
Touch Input::GetTouch(int i) { return System().GetTouch(i); }
std::string Input::InputString() { return System().InputString(); }
bool Input::GyroAvailable() { return System().GyroAvailable(); }
Quaternion Input::GyroAttitude() { return System().GyroAttitude(); }
Vector3 Input::GyroRotationRate() { return System().GyroRotationRate(); }
Vector3 Input::GyroRotationRateUnbiased() { return System().GyroRotationRateUnbiased(); }
void Input::SetGyroEnabled(bool on) { System().SetGyroEnabled(on); }
bool Input::GyroEnabled() { return System().GyroEnabled(); }

// The feeding side. ProcessPointers takes the queued pointer samples at the start of a frame, so a
// sample queued after that waits for the next call.
void Input::FeedKey(KeyCode k, bool down) { System().FeedKey(k, down); }
void Input::FeedMouseScroll(float notches) { System().FeedMouseScroll(notches); }
float Input::MouseScrollDelta() { return System().MouseScrollDelta(); }
void Input::FeedMouseButton(int b, bool down) { System().FeedMouseButton(b, down); }
void Input::FeedMousePosition(Vector2 p) { System().FeedMousePosition(p); }
void Input::FeedText(const std::string& s) { System().FeedText(s); }
void Input::FeedTouch(int id, TouchPhase ph, Vector2 p) { System().FeedTouch(id, ph, p); }
void Input::FeedGyro(Quaternion q) { System().FeedGyro(q); }
void Input::FeedGyroRate(Vector3 r, Vector3 u) { System().FeedGyroRate(r, u); }

}  // namespace engine

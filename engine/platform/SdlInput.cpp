/*
 * Translates SDL events into calls on Input, with Feed as the switchboard. Pointer positions are
 * scaled to drawable pixels with y up, tested against the game's frame and then moved into it.
 * Presses that begin outside the frame are remembered by id, in one list for mouse buttons and one
 * for fingers, so that their releases are swallowed too. Gyroscope readings are accepted only
 * after OpenSensors has opened a sensor, and are summed into an attitude that lasts between
 * events.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::platform {

SdlInput::~SdlInput() { Close(); }

void SdlInput::OpenSensors() {
    // Stops at the first gyroscope that opens; one that fails to open leaves `gyro` null and the
    // search goes on.
    for (int i = 0; i < SDL_NumSensors() && !gyro; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) gyro = SDL_SensorOpen(i);
    Input::System().SetGyroAvailable(gyro != nullptr);
}

void SdlInput::Close() {
    if (gyro) SDL_SensorClose(gyro);
    // Cleared so that a second Close, such as the destructor's after an explicit one, does
    // nothing.
    gyro = nullptr;
}

// In an 800×600 window with a 1600×1200 drawable both scales are 2, so (100, 50) becomes (200,
// 1100). A window axis of zero size takes scale 1 instead of dividing by zero.
Vector2 SdlInput::ToScreenPixels(float x, float y, Vector2 window, Vector2 drawable) {
    float sx = window.x > 0 ? drawable.x / window.x : 1.0f;
    float sy = window.y > 0 ? drawable.y / window.y : 1.0f;
    return {x * sx, (window.y - y) * sy};
}

KeyCode SdlInput::KeyFromSdl(int32_t k) {
    // Letters, digits and F1 to F12 are mapped by offset, so KeyCode must keep each of these runs
    // consecutive and in order: SDLK_c is A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        default: return KeyCode::None;
    }
}

int SdlInput::MouseButtonFromSdl(int b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    return -1;
}

// Returns true when the event must not reach the game. For a release only the list counts, not
// `inside`: a press begun on a bar and let go within the frame stays hidden, while one begun in
// the frame and let go on a bar is delivered, so the button does not stick down. A press inside
// also clears a leftover entry for its id.
bool SdlInput::DropPress(bool down, bool inside, int id, std::vector<int>& dropped) {
    auto it = std::find(dropped.begin(), dropped.end(), id);
    if (down) {
        if (inside) {
            if (it != dropped.end()) dropped.erase(it);
            return false;
        }
        if (it == dropped.end()) dropped.push_back(id);
        return true;
    }
    if (it == dropped.end()) return false;
    dropped.erase(it);
    return true;
}

void SdlInput::Feed(const SDL_Event& e, Vector2 window, Vector2 drawable) {
    // With an empty frame every point counts as inside and passes through unchanged.
    const bool framed = frame.width > 0 && frame.height > 0;
    auto toFrame = [&](Vector2 p) { return framed ? frame.ToFrame(p) : p; };
    auto inFrame = [&](Vector2 p) { return !framed || frame.Contains(p); };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats key-down while a key is held; only the first press is fed.
            if (e.key.repeat) break;
            KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = static_cast<float>(e.wheel.y);
            // SDL marks a reversed scroll direction as flipped; negating it gives the same sign on
            // either setting.
            Input::FeedMouseScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
            Input::FeedMousePosition(toFrame(ToScreenPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window, drawable)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButtonFromSdl(e.button.button);
            if (b < 0) break;
            const Vector2 p = ToScreenPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), window, drawable);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (DropPress(down, inFrame(p), b, droppedButtons)) break;
            // The position goes in before the button, so a click without a preceding motion event
            // still lands where it happened.
            Input::FeedMousePosition(toFrame(p));
            Input::FeedMouseButton(b, down);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 across the window, y down.
            Vector2 p(e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            const int id = static_cast<int>(e.tfinger.fingerId);
            const bool dropped = std::find(droppedFingers.begin(), droppedFingers.end(), id) != droppedFingers.end();
            // A move only looks its finger up. Passing it to DropPress would treat it as a release
            // and erase the id, and the rest of that drag would reach the game.
            if (phase == TouchPhase::Moved ? dropped : DropPress(phase == TouchPhase::Began, inFrame(p), id, droppedFingers))
                break;
            Input::FeedTouch(id, phase, toFrame(p));
            break;
        }
        case SDL_SENSORUPDATE:
            if (gyro && e.sensor.which == SDL_SensorGetInstanceID(gyro))
                FeedGyro(e.sensor.data, SDL_GetTicks64() * 1000000ull);
            break;
        default: break;
    }
}

void SdlInput::FeedGyro(const float rate[3], uint64_t nowNs) {
    // The attitude is the rate integrated over time since the gyroscope came on.
    Vector3 w(rate[0], rate[1], rate[2]);
    // Zero means no reading has come yet: the first one only starts the clock, as there is no
    // interval to integrate over.
    if (lastGyroNs && nowNs > lastGyroNs) {
        // Readings 20 ms apart give 20,000,000 ns, or 0.02 s; at 2 radians per second that is a
        // turn of 0.04 radians.
        float dt = static_cast<float>(nowNs - lastGyroNs) * 1e-9f;
        float angle = glm::length(w) * dt;
        // The threshold keeps a zero rate from being normalized, which would fill the attitude
        // with NaN for good. The new turn multiplies on the right because the rates are about the
        // device's own axes, and normalizing each time stops rounding errors from building up.
        if (angle > 1e-7f) attitude = glm::normalize(attitude * glm::angleAxis(angle, glm::normalize(w)));
    }
    lastGyroNs = nowNs;
    Input::FeedGyroRate(w, w);
    Input::FeedGyro(attitude);
}

}  // namespace engine::platform

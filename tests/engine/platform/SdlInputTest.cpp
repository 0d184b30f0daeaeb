/*
 * Turns hand-made SDL events into engine input and checks what the game would read. The first two
 * tests call SdlInput's static conversions directly and need no engine. The fixture tests pass
 * each event to SdlInput::Feed together with the window size in points and the drawable size in
 * pixels, then read the result through the static Input calls. Presses and wheel turns last for
 * one frame, so a test ends the frame wherever it needs them gone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestHarness.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/ScreenLayout.h"

using namespace engine;
using engine::platform::SdlInput;

namespace {

// SDL counts y from the top and the engine from the bottom, so a point is scaled to pixels first
// and its y then taken from the drawable's height. In the third case 600 of 640 points become 1200
// of 1280 pixels, which leaves 80.
TEST(SdlInputTest, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        Vector2 window, drawable, expect;
    } cases[] = {
        {0, 0, {360, 640}, {360, 640}, {0, 640}},            // top-left corner
        {100, 600, {360, 640}, {360, 640}, {100, 40}},
        {100, 600, {360, 640}, {720, 1280}, {200, 80}},      // high-DPI: two pixels a point
        {360, 640, {360, 640}, {720, 1280}, {720, 0}},       // bottom-right corner
    };
    for (const auto& c : cases) {
        Vector2 p = SdlInput::ToScreenPixels(c.x, c.y, c.window, c.drawable);
        EXPECT_FLOAT_EQ(p.x, c.expect.x);
        EXPECT_FLOAT_EQ(p.y, c.expect.y);
    }
}

TEST(SdlInputTest, KeysAndButtonsMapToTheEnginesCodes) {
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_a), KeyCode::A);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_z), KeyCode::Z);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_F12), KeyCode::F12);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_LCTRL), KeyCode::LeftControl);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);
    // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
    // middle as 2, so taking one off SDL's number would swap them.
    EXPECT_EQ(SdlInput::MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(SdlInput::MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(SdlInput::MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(SdlInput::MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

class SdlInputFeedTest : public testing_support::EngineTest {};

// Wheel notches add up within a frame, a flipped wheel reads as the same
// turn, and a touch screen's emulated wheel is left to the touches.
TEST_F(SdlInputFeedTest, TheWheelAddsItsNotchesForTheFrame) {
    SdlInput in;
    Vector2 window(360, 640), drawable(720, 1280);
    // Zeroing the event gives it the normal wheel direction and a device id that is not the touch
    // one; the copies below change one of these at a time.
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    in.Feed(w, window, drawable);
    in.Feed(w, window, drawable);
    SDL_Event flipped = w;
    flipped.wheel.y = 1;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.Feed(flipped, window, drawable);
    SDL_Event touch = w;
    touch.wheel.which = SDL_TOUCH_MOUSEID;
    in.Feed(touch, window, drawable);
    // 1 + 1 - 1 from the two notches and the flipped one; counting the touch event too would give
    // 2.
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 1.0f);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 0.0f);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_PAGEUP), KeyCode::PageUp);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_END), KeyCode::End);
}

TEST_F(SdlInputFeedTest, EventsReachTheInputStateOfTheFrame) {
    SdlInput in;
    Vector2 window(360, 640), drawable(720, 1280);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_MIDDLE;
    e.button.x = 10;
    e.button.y = 40;
    in.Feed(e, window, drawable);
    // No frame was set on this SdlInput, so positions span the whole drawable: (10, 40) doubles to
    // (20, 80), and y becomes 1280 - 80 = 1200.
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 20.0f);
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 1200.0f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_SPACE;
    in.Feed(k, window, drawable);
    // The repeat comes in the same frame as the press and must not take away its key-down.
    SDL_Event repeat = k;
    repeat.key.repeat = 1;
    in.Feed(repeat, window, drawable);
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 3;
    t.tfinger.x = 0.5f;
    t.tfinger.y = 0.25f;
    in.Feed(t, window, drawable);

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // Half of 720 pixels across, and 1280 - 0.25 * 1280 = 960 up.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 360.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960.0f);

    // A mouse event that SDL made up from a touch is not a second pointer.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    in.Feed(synthetic, window, drawable);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputFeedTest, PointersAreGivenInTheGamesFrameAndPressesOnTheBarsReachNothing) {
    SdlInput in;
    const Vector2 window(1920, 1080), drawable(1920, 1080);
    // The bars are (1920 - 608) / 2 = 656 pixels wide each, so the game's frame covers x from 656
    // up to 1264.
    in.SetFrame(ScreenLayout::Fit(1920, 1080));  // 608x1080 at x 656
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL_Event is a union: a motion event is read through its motion member, so that one is
        // written last.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        }
        in.Feed(e, window, drawable);
    };
    // A press in the frame: the game sees its own pixels, y up.
    mouse(SDL_MOUSEBUTTONDOWN, 656 + 100, 1080 - 200);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 200.0f);
    // Dragged out onto a bar, it still follows (a joystick keeps steering) and lets go there.
    mouse(SDL_MOUSEMOTION, 100, 500);
    // 100 - 656: the position is not clamped to the frame.
    EXPECT_FLOAT_EQ(Input::MousePosition().x, -556.0f);
    mouse(SDL_MOUSEBUTTONUP, 100, 500);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Ends the frame so that the press and release above no longer read as button down and up; the
    // checks below use the same button.
    engine->Frame(1.0 / 60.0);

    // A press on a bar never reaches the game, nor does its release.
    mouse(SDL_MOUSEBUTTONDOWN, 300, 500);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // x 700 lies inside the frame, so the release is dropped because of where its press began, not
    // where it ends.
    mouse(SDL_MOUSEBUTTONUP, 700, 500);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // The same for a finger: finger positions are fractions of the window.
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 5;
    t.tfinger.x = 0.05f;
    t.tfinger.y = 0.5f;
    in.Feed(t, window, drawable);
    // Finger 5 went down at 0.05 * 1920 = 96, on the left bar. Sliding to the middle of the frame
    // must not turn it into a touch.
    t.type = SDL_FINGERMOTION;
    t.tfinger.x = 0.5f;
    in.Feed(t, window, drawable);
    EXPECT_EQ(Input::TouchCount(), 0);
    t.type = SDL_FINGERDOWN;
    // A new finger at the spot finger 5 slid to does count, since it goes down inside the frame.
    t.tfinger.fingerId = 6;
    in.Feed(t, window, drawable);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 960.0f - 656.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 540.0f);
}

}  // namespace

// F11 on a display without a window manager (the virtual X server the tests
// run under is one): every change of the window is laid out from its real
// size, and a second F11 gives back the window as it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestHarness.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsSession.h"
#include "engine/scene/Screen.h"
#include "engine/ui/ScreenLayout.h"

using namespace engine;

namespace {

class WindowFullscreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
        render::GraphicsOptions o;
        o.width = 360;
        o.height = 640;
        o.fixedWindowSize = true;
        o.vsync = false;
        std::string error;
        ASSERT_TRUE(graphics.Open(o, error)) << error;
        window = graphics.GetWindow();
        Settle();
    }
    void TearDown() override {
        graphics.Close();
        EngineTest::TearDown();
    }
    // The X server takes its time, more of it on a busy machine; the game
    // keeps drawing frames meanwhile, until the drawable has kept one size
    // for a while (three seconds at the most).
    void Settle() {
        int lastW = -1, lastH = -1, steady = 0;
        for (int i = 0; i < 150 && (i < 15 || steady < 10); ++i) {
            SDL_Delay(20);
            engine->Frame();
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window->Handle(), &w, &h);
            steady = w == lastW && h == lastH ? steady + 1 : 0;
            lastW = w;
            lastH = h;
        }
    }
    // The game laid out for the drawable it really has.
    void ExpectLaidOutForTheRealSize(const std::string& when) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window->Handle(), &w, &h);
        EXPECT_EQ(window->DrawableWidth(), w) << when;
        EXPECT_EQ(window->DrawableHeight(), h) << when;
        const GameFrame frame = ScreenLayout::Fit(w, h);
        EXPECT_EQ(window->Frame(), frame) << when;
        EXPECT_EQ(Screen::Width(), frame.width) << when;
        EXPECT_EQ(Screen::Height(), frame.height) << when;
    }

    render::GraphicsSession graphics;
    platform::Window* window = nullptr;
};

TEST_F(WindowFullscreenTest, EachF11IsLaidOutFromTheRealSizeAndTheSecondGivesTheWindowBack) {
    const int width = window->DrawableWidth(), height = window->DrawableHeight();
    ExpectLaidOutForTheRealSize("windowed");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        window->ToggleFullscreen();
        Settle();
        EXPECT_TRUE(window->IsFullscreen());
        ExpectLaidOutForTheRealSize("full screen");
        window->ToggleFullscreen();
        Settle();
        EXPECT_FALSE(window->IsFullscreen());
        ExpectLaidOutForTheRealSize("windowed again");
        EXPECT_EQ(window->DrawableWidth(), width);
        EXPECT_EQ(window->DrawableHeight(), height);
    }
}

}  // namespace

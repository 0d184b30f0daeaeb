#pragma once
// Draws scenes offscreen through the real window and GL path. Needs a
// display (tests run under xvfb-run); without one every test here skips.
#include <cstdlib>
#include <string>

#include "TestHarness.h"
#include "engine/render/GraphicsSession.h"
#include "engine/render/Screenshot.h"

namespace testing_support {

class DrawingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display to draw on";
        engine::render::GraphicsOptions o;
        o.offscreen = true;
        o.width = width;
        o.height = height;
        std::string error;
        // With a display, failing to open (a shader that does not compile) is a fault, not a skip.
        if (!graphics.Open(o, error)) GTEST_FAIL() << "cannot draw: " << error;
    }
    void TearDown() override {
        graphics.Close();
        EngineTest::TearDown();
    }
    // Runs frames and reads the last one back; CLAW_TEST_SHOTS=DIR keeps a PNG to look at.
    engine::render::PixelImage Draw(int frames, const std::string& name) {
        engine->RunFrames(frames);
        engine::render::PixelImage img = graphics.ReadOffscreen();
        if (const char* dir = std::getenv("CLAW_TEST_SHOTS")) {
            std::string error;
            engine::render::Screenshot::WritePng(img, std::string(dir) + "/" + name + ".png", error);
        }
        return img;
    }

    int width = 360, height = 640;
    engine::render::GraphicsSession graphics;
};

}  // namespace testing_support

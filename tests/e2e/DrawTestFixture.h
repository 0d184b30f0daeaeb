#pragma once
// Tests that draw through the real window and GL path: they skip without a
// display (run them under xvfb-run), play on without drawing (drawing every
// frame in software is slow), and open an offscreen window only for the
// frames of a picture. CLAW_TEST_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsSession.h"
#include "engine/render/Screenshot.h"

namespace testing_support {

class DrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display to draw on";
    }
    void TearDown() override {
        graphics.Close();
        EngineTest::TearDown();
    }
    // Two frames drawn offscreen at `width` x `height`, the last one read back.
    engine::render::PixelImage Shoot(const std::string& name, int width, int height) {
        engine::render::GraphicsOptions o;
        o.offscreen = true;
        o.width = width;
        o.height = height;
        std::string error;
        EXPECT_TRUE(graphics.Open(o, error)) << error;
        engine->RunFrames(2);
        engine::render::PixelImage img = graphics.ReadOffscreen();
        graphics.Close();
        if (const char* dir = std::getenv("CLAW_TEST_SHOTS"))
            engine::render::Screenshot::WritePng(img, std::string(dir) + "/" + name + ".png", error);
        return img;
    }
    // An object of the interface by its path under the "UI" root.
    engine::GameObject* Ui(const std::string& path) {
        engine::Transform* t = engine::GameObject::Find("UI")->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }

    engine::render::GraphicsSession graphics;
};

}  // namespace testing_support

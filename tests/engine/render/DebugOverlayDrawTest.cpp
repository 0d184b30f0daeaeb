/*
 * Draws an almost white scene offscreen and counts dark pixels in one corner to tell whether the
 * debug overlay is on screen. It also checks that the developer tools go on and off with the
 * overlay.
 */
#include "DrawingFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/DebugOverlay.h"
#include "engine/scene/Camera.h"
#include "engine/services/DebugLogWindow.h"
#include "engine/services/DeveloperTools.h"

using namespace engine;

namespace {

class DebugOverlayDrawTest : public testing_support::DrawingTest {};

// Rows count from the bottom, so the last 120 are the top of the picture. A pixel is dark when its
// three channels add up to less than 200; the 0.9 background gives roughly 690.
int DarkPixelsTopLeft(const render::PixelImage& img) {
    int n = 0;
    for (int y = img.height - 120; y < img.height; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint8_t* p = img.At(x, y);
            if (p[0] + p[1] + p[2] < 200) ++n;
        }
    return n;
}

TEST_F(DebugOverlayDrawTest, F1OverlayDrawsOverTheGameOnlyWhileShown) {
    GameObject::Create("Camera")->AddComponent<Camera>()->clearColor = Color(0.9f, 0.9f, 0.9f);
    DebugLogWindow::Current().Add("coins", "12", "Economy", DebugLogWindow::Green);
    auto& overlay = engine->System<render::DebugOverlay>();
    EXPECT_EQ(DarkPixelsTopLeft(Draw(1, "overlay-hidden")), 0);
    EXPECT_FALSE(DeveloperTools::Active());
    overlay.SetVisible(true);
    EXPECT_GT(DarkPixelsTopLeft(Draw(2, "overlay-shown")), 2000);  // the dark frame-time window
    EXPECT_TRUE(DeveloperTools::Active());  // the developer's shortcuts come out with it
    overlay.Toggle();
    EXPECT_EQ(DarkPixelsTopLeft(Draw(1, "overlay-hidden-again")), 0);
    EXPECT_FALSE(DeveloperTools::Active());
}

}  // namespace

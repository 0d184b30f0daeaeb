// A landscape picture shows the portrait game in a frame in its middle, over a
// backdrop; the game lays itself out in that frame as on a phone.
#include "DrawingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"

using namespace engine;
using engine::render::PixelImage;

namespace {

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const PixelImage& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}
bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class LetterboxDrawTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        width = 640;
        height = 360;
        DrawingTest::SetUp();
    }
};

TEST_F(LetterboxDrawTest, ALandscapePictureShowsTheGameInAPortraitFrameOverABackdrop) {
    if (IsSkipped()) return;
    const GameFrame frame = ScreenLayout::Fit(640, 360);  // 203x360 at x 218
    EXPECT_EQ(Screen::Width(), frame.width);
    EXPECT_EQ(Screen::Height(), frame.height);

    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->clearColor = Color(0.2f, 0.6f, 0.9f);
    GameObject* c = GameObject::Create("Canvas");
    auto* crt = c->AddComponent<RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    c->AddComponent<Canvas>();
    // A white square in the canvas's top-right corner: the frame's corner, not the picture's.
    GameObject* corner = GameObject::Create("Corner", c->transform);
    auto* rt = corner->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {100, 100};
    corner->AddComponent<engine::Image>()->color = Color(1, 1, 1);

    PixelImage img = Draw(1, "letterbox-landscape");
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    const Rgb white{255, 255, 255};
    const int right = frame.x + frame.width;
    EXPECT_TRUE(Near(PixelAt(img, right - 5, 355), white));       // inside the frame's corner
    EXPECT_FALSE(Near(PixelAt(img, right + 5, 355), white));      // just beyond it: the backdrop
    EXPECT_FALSE(Near(PixelAt(img, 635, 355), white));            // the picture's own corner
    const Rgb middle = PixelAt(img, 320, 180);                    // the camera's sky in the frame
    EXPECT_GT(middle.b, middle.r + 60) << middle.r << "," << middle.g << "," << middle.b;
    // Both bars are backdrop: darker than the scene, and alike on the two sides.
    const Rgb left = PixelAt(img, 20, 180), farRight = PixelAt(img, 620, 180);
    EXPECT_LT(left.r + left.g + left.b, middle.r + middle.g + middle.b);
    EXPECT_TRUE(Near(left, farRight, 30)) << left.r << "," << left.g << "," << left.b;
}

}  // namespace

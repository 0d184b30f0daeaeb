#include <glm/gtc/quaternion.hpp>

#include "DrawingFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::render::PixelImage;

namespace {

struct Rgb {
    int r, g, b;
};
Rgb PixelAt(const PixelImage& img, float x, float y) {
    const uint8_t* p = img.At(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2]};
}
bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A flat grey backdrop (a camera over an empty scene) with a canvas on top.
class UiDrawTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->clearColor = Color(0.5f, 0.5f, 0.5f);
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        canvas = c->transform;
    }
    engine::Image* Panel(const std::string& name, Vector2 centre, Vector2 size, Color color, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        auto* img = go->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }
    // The backdrop's gradient runs top to bottom: compare with its left edge at the same height.
    Rgb BackdropAt(const PixelImage& img, float y) { return PixelAt(img, 2, y); }
    Transform* canvas = nullptr;
};

// The canvas is authored at 720x1280 and drawn at 360x640: half-size pixels.
TEST_F(UiDrawTest, RoundedPanelsLeaveTheirCornersOpen) {
    engine::Image* p = Panel("Panel", {360, 640}, {400, 200}, Color(1, 1, 1));
    p->cornerRadius = 60;
    PixelImage img = Draw(1, "ui-rounded");
    Rgb white{255, 255, 255};
    // Screen rect: x 80..280, y 270..370.
    EXPECT_TRUE(Near(PixelAt(img, 180, 320), white));        // centre
    EXPECT_TRUE(Near(PixelAt(img, 82, 320), white));         // middle of the left edge
    EXPECT_TRUE(Near(PixelAt(img, 81, 271), BackdropAt(img, 271)));  // the corner is cut away
    EXPECT_TRUE(Near(PixelAt(img, 60, 320), BackdropAt(img, 320)));  // outside
}

TEST_F(UiDrawTest, FilledImagesShowOnlyTheirFraction) {
    struct Case {
        engine::Image::FillMethod method;
        int origin;
        Vector2 shownPoint, hiddenPoint;  // screen pixels inside the 200x200 rect at 80..280, 220..420
    } cases[] = {
        {engine::Image::FillMethod::Horizontal, 0, {100, 320}, {260, 320}},
        {engine::Image::FillMethod::Horizontal, 1, {260, 320}, {100, 320}},
        {engine::Image::FillMethod::Vertical, 0, {180, 240}, {180, 400}},
        // Radial from the bottom, clockwise: a quarter covers the lower left.
        {engine::Image::FillMethod::Radial360, 0, {120, 260}, {240, 260}},
    };
    engine::Image* p = Panel("Bar", {360, 640}, {400, 400}, Color(0.1f, 0.8f, 0.3f));
    p->type = engine::Image::Type::Filled;
    for (const auto& c : cases) {
        p->fillMethod = c.method;
        p->fillOrigin = c.origin;
        p->fillAmount = c.method == engine::Image::FillMethod::Radial360 ? 0.25f : 0.5f;
        PixelImage img = Draw(1, "ui-fill");
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        EXPECT_TRUE(Near(PixelAt(img, c.shownPoint.x, c.shownPoint.y), Rgb{26, 204, 77}, 16));
        EXPECT_TRUE(Near(PixelAt(img, c.hiddenPoint.x, c.hiddenPoint.y), BackdropAt(img, c.hiddenPoint.y)));
    }
}

TEST_F(UiDrawTest, CanvasGroupAlphaFadesItsChildrenAndLaterSiblingsDrawOnTop) {
    GameObject* groupGo = GameObject::Create("Group", canvas);
    auto* groupRect = groupGo->AddComponent<RectTransform>();
    groupRect->anchorMin = {0, 0};
    groupRect->anchorMax = {1, 1};
    groupRect->sizeDelta = {0, 0};  // exactly the canvas
    auto* group = groupGo->AddComponent<CanvasGroup>();
    Panel("Under", {360, 640}, {200, 200}, Color(1, 0, 0), groupGo->transform);
    Panel("Over", {400, 640}, {200, 200}, Color(0, 0, 1), groupGo->transform);
    PixelImage full = Draw(1, "ui-group");
    EXPECT_TRUE(Near(PixelAt(full, 190, 320), Rgb{0, 0, 255}));  // where both lie, the later one shows
    EXPECT_TRUE(Near(PixelAt(full, 140, 320), Rgb{255, 0, 0}));
    group->alpha = 0.5f;
    PixelImage faded = Draw(1, "ui-group-faded");
    Rgb grey = BackdropAt(faded, 320);
    Rgb halfRed{(255 + grey.r) / 2, grey.g / 2, grey.b / 2};
    EXPECT_TRUE(Near(PixelAt(faded, 140, 320), halfRed, 14));
}

TEST_F(UiDrawTest, PreviewCameraDrawsItsModelIntoTheCardOverTheUi) {
    Panel("Card", {180, 1100}, {240, 240}, Color(1, 1, 1));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform->SetRotation(glm::quatLookAtLH(glm::normalize(Vector3(0.2f, -1, 0.6f)), Vector3(0, 1, 0)));
    sun->AddComponent<Light>();
    GameObject* toy = GameObject::Create("PreviewToy");
    toy->transform->SetPosition({100, 0, 0});
    auto* m = toy->AddComponent<MeshRenderer>();
    m->shape = MeshShape::Sphere;
    m->material.baseColor = Color(0.9f, 0.2f, 0.6f);
    GameObject* camGo = GameObject::Create("PreviewCamera");
    camGo->transform->SetPosition({100, 0, -3});
    auto* cam = camGo->AddComponent<Camera>();
    cam->depth = 1;
    cam->clearColor = Color(0, 0, 0, 0);  // the card shows around the model
    // The card's screen rect: x 30..150, y 490..610 of 360x640.
    cam->viewportRect = {30.0f / 360, 490.0f / 640, 120.0f / 360, 120.0f / 640};
    PixelImage img = Draw(1, "ui-preview");
    Rgb centre = PixelAt(img, 90, 550);
    EXPECT_GT(centre.r, centre.g + 60) << centre.r << "," << centre.g << "," << centre.b;  // the pink toy
    EXPECT_TRUE(Near(PixelAt(img, 33, 493), Rgb{255, 255, 255}));  // the card around it
    EXPECT_TRUE(Near(PixelAt(img, 200, 550), BackdropAt(img, 550)));     // nothing outside the card
}

}  // namespace

/*
 * Checks how UI elements turn anchors, pivot, size, position and scale into screen rectangles,
 * with y growing upwards from the bottom left. The tests build a small tree under a canvas and
 * compare WorldRect, or a result that rests on the same layout, with figures worked out by hand.
 * Where no screen size is set, the figures take the screen as 720x1280, so one reference pixel is
 * one screen pixel. The last test measures the whole-canvas pass against WorldRect itself, so it
 * leans on the earlier ones.
 */
#include <gtest/gtest.h>

#include "TestHarness.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace testing_support;

namespace {

class RectTransformTest : public EngineTest {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct LayoutCase {
    const char* name;
    // In order: lower anchor, upper anchor, pivot, size and position. Where the anchors meet, the
    // size is the element's own; where they are apart, it is added to the span between them. A
    // size of -40 across 720 gives 680, and the centred pivot leaves 20 on either side.
    Placement placement;
    Rect expected;
};

// An edge is the anchor point plus the position, less the pivot's share of the size. In the
// top-right case x is 720 - 10 - 200 = 510 and y is 1280 - 10 - 100 = 1170.
TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionAtReferenceResolution) {
    const LayoutCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}}, {310, 590, 100, 100}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {20, 30}}, {20, 30, 100, 50}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}}, {510, 1170, 200, 100}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}}, {20, 20, 680, 1240}},
        {"stretched across the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 40}}, {0, 40, 720, 120}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeElement(c.name, canvas->transform, c.placement);
        ExpectRect(rt->WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(RectTransformTest, ChildAnchorsReferToTheParentRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeElement("Panel", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0}});
    RectTransform* corner = MakeElement("Corner", panel->transform, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {50, 50}, {0, 0}});
    RectTransform* fill = MakeElement("Fill", panel->transform, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
    // The panel runs from (160, 440) to (560, 840). The corner's anchor is thus (560, 440), and
    // half its 50 pixels comes off both axes; it may stick out of its parent.
    ExpectRect(panel->WorldRect(), 160, 440, 400, 400);
    ExpectRect(corner->WorldRect(), 535, 415, 50, 50);
    ExpectRect(fill->WorldRect(), 170, 450, 380, 380);
}

struct ScalingCase {
    int width, height;
    // 0 takes the scale from the width, 1 from the height, and values between blend the two ratios
    // as powers. At 1080x1280 the ratios are 1.5 and 1, so 0.5 gives the square root of 1.5, about
    // 1.2247, where a plain average would give 1.25.
    float match;
    float scale;
};

// Reference 720x1280; an element 100x100 placed 50 right of the centre.
TEST_F(RectTransformTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    const ScalingCase cases[] = {
        {720, 1280, 0, 1.0f},     {1440, 2560, 0, 2.0f}, {360, 640, 1, 0.5f},
        {1080, 1280, 0, 1.5f},    {1080, 1280, 1, 1.0f}, {1080, 1280, 0.5f, 1.2247449f},
        {720, 2560, 0.5f, 1.4142135f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        Restart();
        Screen::SetSize(c.width, c.height);
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->matchWidthOrHeight = c.match;
        RectTransform* rt = MakeElement("E", canvas->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {50, 0}});
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        const float s = c.scale;
        // The offset of 50 and half the width, also 50, cancel at any scale, so the left edge must
        // land on the screen's vertical centre line.
        ExpectRect(rt->WorldRect(), c.width / 2.0f + 50 * s - 50 * s, c.height / 2.0f - 50 * s, 100 * s, 100 * s);
        // The canvas element itself always covers the screen.
        ExpectRect(canvas->GetComponent<RectTransform>()->WorldRect(), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height));
    }
}

TEST_F(RectTransformTest, LocalScaleGrowsTheElementAndItsChildrenAboutThePivot) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* card = MakeElement("Card", canvas->transform, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}});
    RectTransform* badge = MakeElement("Badge", card->transform, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {20, 20}, {-10, 0}});
    card->transform->SetLocalScale({2, 2, 1});
    // The pivot is the bottom left corner, so that corner stays put and the growth goes right and
    // up. The card's own position is not doubled by its own scale.
    ExpectRect(card->WorldRect(), 100, 100, 200, 200);
    // The badge keeps its place in the card: its size and offset double too.
    ExpectRect(badge->WorldRect(), 300 - 20 - 20, 300 - 20, 40, 40);
    EXPECT_NEAR(badge->ScaleFactor(), 2.0f, 1e-5f);
}

TEST_F(RectTransformTest, ScreenToLocalIsRelativeToThePivotInReferencePixels) {
    Screen::SetSize(1440, 2560);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeElement("E", canvas->transform, {});
    Vector2 local = rt->ScreenToLocal({720 + 60, 1280 - 20});
    EXPECT_NEAR(local.x, 30, 1e-4f);
    EXPECT_NEAR(local.y, -10, 1e-4f);
}

TEST_F(RectTransformTest, ImageFillAndPreservedAspect) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeElement("Bar", canvas->transform, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}});
    auto* image = rt->gameObject->AddComponent<Image>();
    image->fillAmount = 1.7f;
    EXPECT_FLOAT_EQ(image->VisibleFraction(), 1.0f);
    image->type = Image::Type::Filled;
    EXPECT_FLOAT_EQ(image->VisibleFraction(), 1.0f);
    image->fillAmount = -0.2f;
    EXPECT_FLOAT_EQ(image->VisibleFraction(), 0.0f);
    image->fillAmount = 0.25f;
    EXPECT_FLOAT_EQ(image->VisibleFraction(), 0.25f);

    auto square = std::make_shared<Sprite>();
    square->width = square->height = 8;
    image->sprite = square;
    ExpectRect(image->DrawRect(), 0, 0, 200, 100);
    image->preserveAspect = true;
    // The square sprite is limited by the height of the 200x100 box, which leaves (200 - 100) / 2
    // = 50 on each side. It is centred although the element's pivot is its bottom left corner.
    ExpectRect(image->DrawRect(), 50, 0, 100, 100);
}

}  // namespace

namespace {

TEST_F(RectTransformTest, ObjectsUnderAnElementAreLaidOutInItsPixels) {
    Screen::SetSize(1440, 2560);  // canvas scale 2
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* card = MakeElement("Card", canvas->transform, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}});
    auto* preview = GameObject::Create("Duck(Clone)", card->transform);
    preview->transform->SetLocalScale({80, 80, 80});
    preview->transform->SetLocalPosition({0, 10, 0});
    auto* beak = GameObject::Create("Beak", preview->transform);
    beak->transform->SetLocalPosition({0.5f, 0, 0});

    // The search climbs past Beak and Duck(Clone), which have no RectTransform, to the first
    // element above them.
    EXPECT_EQ(RectTransform::HostOf(beak->transform), card);
    const glm::vec4 p = RectTransform::UiObjectToScreenMatrix(beak->transform) * glm::vec4(0, 0, 0, 1);
    // Card pivot at (200, 100) pixels; the beak is 40 reference pixels right and 10 up of it.
    EXPECT_NEAR(p.x, 200 + 40 * 2, 1e-3f);
    EXPECT_NEAR(p.y, 100 + 10 * 2, 1e-3f);
    const glm::vec4 edge = RectTransform::UiObjectToScreenMatrix(preview->transform) * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(edge.x, 200 + 80 * 2, 1e-3f);
    EXPECT_EQ(RectTransform::HostOf(canvas->transform), nullptr);
}

}  // namespace

namespace {

// The renderer and the pointer use the one-pass layout; it must agree with
// each element's own WorldRect and with the canvas groups above it.
TEST_F(RectTransformTest, CanvasLayoutPassAgreesWithEachElement) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->matchWidthOrHeight = 0.3f;
    RectTransform* panel = MakeElement("Panel", canvas->transform, {{0, 0}, {1, 0.5f}, {0.5f, 0}, {-40, -20}, {0, 30}});
    panel->transform->SetLocalScale({1.5f, 0.8f, 1});
    auto* group = panel->gameObject->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->blocksRaycasts = false;
    RectTransform* row = MakeElement("Row", panel->transform, {{0, 1}, {1, 1}, {0, 1}, {-10, 60}, {5, -5}});
    RectTransform* icon = MakeElement("Icon", row->transform, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {48, 48}, {-4, 0}});
    icon->transform->SetLocalScale({2, 2, 1});
    auto* loose = GameObject::Create("Loose", panel->transform);  // a plain object between elements
    RectTransform* under = MakeElement("Under", loose->transform, {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {10, 10}});
    // A canvas inside the panel covers the screen again, at its own scale.
    RectTransform* inner = MakeElement("Inner", row->transform, {{0.2f, 0.2f}, {0.4f, 0.4f}, {0, 0}, {10, 10}, {7, 7}});
    inner->transform->SetLocalScale({1.2f, 1.2f, 1});
    // 1080x1920 against 540x960 is a ratio of 2 both ways, so this canvas scales by 2 where the
    // outer one scales by 1.5.
    inner->gameObject->AddComponent<Canvas>()->referenceResolution = {540, 960};
    RectTransform* badge = MakeElement("Badge", inner->transform, {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {-6, -6}});
    // In draw order, which finishes one branch before starting the next, so Row's descendants come
    // before Under. The comparison below pairs this list with the items by index, so a new element
    // must be added at its place in the hierarchy.
    std::vector<RectTransform*> elements{panel, row, icon, inner, badge, under};
    for (RectTransform* rt : elements) rt->gameObject->AddComponent<Image>();
    GameObject::Create("Bare", panel->transform)->AddComponent<Image>();  // no RectTransform: no rectangle

    auto items = canvas->LayoutInDrawOrder();
    // This has to stop the test on a mismatch, because the loop uses the item's index in elements.
    // The one extra item is Bare's, last because Bare was created last under Panel, and it is
    // removed before the loop as it has no partner there.
    ASSERT_EQ(items.size(), elements.size() + 1);
    EXPECT_FALSE(items.back().placed);
    items.pop_back();
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(elements[i]->gameObject->GetName());
        EXPECT_EQ(items[i].graphic->gameObject, elements[i]->gameObject);
        const Rect expected = elements[i]->WorldRect();
        ExpectRect(items[i].rect, expected.x, expected.y, expected.width, expected.height);
        EXPECT_FLOAT_EQ(items[i].scale, elements[i]->ScaleFactor());
        EXPECT_TRUE(items[i].placed);
        // The panel's group reaches its own image, the element below the plain object and those
        // under the inner canvas alike.
        EXPECT_FLOAT_EQ(items[i].groupAlpha, 0.5f);
        EXPECT_EQ(items[i].DrawColor(), items[i].graphic->DrawColor());
        EXPECT_FALSE(items[i].groupsBlockRaycasts);
    }
}

}  // namespace

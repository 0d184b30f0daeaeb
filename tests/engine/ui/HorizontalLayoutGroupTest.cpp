/*
 * Places cards in a row and compares their world rectangles with positions worked out by hand on a
 * 720x1280 screen. The fixture builds the canvas, the row and its layout group; a test then adds
 * cards, picks an alignment and runs the layout, through an engine frame or a direct Layout()
 * call, before it reads any rectangle. The children may be wider together than the row, in which
 * case they overflow it and are not shrunk.
 */
#include <gtest/gtest.h>

#include "TestHarness.h"
#include "engine/scene/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using testing_support::MakeCanvas;
using testing_support::MakeElement;
using testing_support::Placement;

namespace {

class HorizontalLayoutGroupTest : public testing_support::EngineTest {
protected:
    // A 120x140 row in the top-right corner at scale 1, as the level's goal cards sit.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
        Canvas* canvas = MakeCanvas("Canvas");
        row = MakeElement("Row", canvas->transform, {{1, 1}, {1, 1}, {1, 1}, {120, 140}, {-24, -110}});
        group = row->gameObject->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
    }
    // Starts with centre anchors and a 40,40 offset, so a card the group left alone would miss the
    // expected coordinates.
    RectTransform* Child(float width, Vector2 pivot = {0.5f, 0.5f}) {
        return MakeElement("Card", row->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {width, 126}, {40, 40}});
    }
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
};

TEST_F(HorizontalLayoutGroupTest, ChildrenSitSideBySideInHierarchyOrderByAlignment) {
    // The row spans x 576..696 and y 1030..1170; three 110-wide cards need 350 pixels.
    struct Case {
        HorizontalLayoutGroup::Alignment alignment;
        float firstLeft;
    } cases[] = {
        {HorizontalLayoutGroup::Alignment::Left, 576},
        {HorizontalLayoutGroup::Alignment::Center, 576 + (120 - 350) / 2.0f},
        {HorizontalLayoutGroup::Alignment::Right, 696 - 350},
    };
    // Cards advance by 110 + 10 = 120. Centred, the first starts at 576 - 115 = 461;
    // right-aligned, at 346.
    RectTransform* cards[] = {Child(110), Child(110, {0, 1}), Child(110, {1, 0})};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->childAlignment = c.alignment;
        // The same cards are reused, so this frame has to move them from the previous alignment.
        engine->RunFrames(1);
        for (int i = 0; i < 3; ++i) {
            const Rect r = cards[i]->WorldRect();
            EXPECT_NEAR(r.x, c.firstLeft + 120.0f * static_cast<float>(i), 1e-3f) << "card " << i;
            EXPECT_NEAR(r.y, 1030 + 7, 1e-3f) << "card " << i;  // centred on the row, whatever its pivot
            EXPECT_NEAR(r.width, 110, 1e-3f);
        }
    }
}

TEST_F(HorizontalLayoutGroupTest, InactiveChildrenTakeNoPlaceAndWidthsDiffer) {
    group->childAlignment = HorizontalLayoutGroup::Alignment::Right;
    RectTransform* wide = Child(200);
    RectTransform* hidden = Child(110);
    RectTransform* narrow = Child(50);
    // The hidden card must drop out with its spacing too; counted, it would push the wide card 120
    // further left.
    hidden->gameObject->SetActive(false);
    group->Layout();
    // 200 + 10 + 50 = 260, ending at the row's right edge.
    EXPECT_NEAR(wide->WorldRect().x, 696 - 260, 1e-3f);
    EXPECT_NEAR(narrow->WorldRect().x, 696 - 50, 1e-3f);
    EXPECT_NEAR(narrow->WorldRect().x - (wide->WorldRect().x + wide->WorldRect().width), 10, 1e-3f);
}

TEST_F(HorizontalLayoutGroupTest, ACardAddedLaterJoinsTheRowOnTheNextFrame) {
    group->childAlignment = HorizontalLayoutGroup::Alignment::Right;
    RectTransform* first = Child(110);
    engine->RunFrames(1);
    EXPECT_NEAR(first->WorldRect().x, 696 - 110, 1e-3f);
    RectTransform* second = Child(110);
    engine->RunFrames(1);
    // Two cards need 110 + 10 + 110 = 230, so the first moves from 586 to 466.
    EXPECT_NEAR(first->WorldRect().x, 696 - 230, 1e-3f);
    EXPECT_NEAR(second->WorldRect().x, 696 - 110, 1e-3f);
}

}  // namespace

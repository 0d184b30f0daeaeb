/*
 * Tests how a horizontal layout group places the cards under its row. The fixture builds one row
 * of known size at scale 1, so expected edges can be worked out in pixels. The first three tests
 * compare world rectangles with those numbers, after a frame or a direct layout call. The last
 * test builds a new scene for each kind of change and compares the positions reached through
 * normal frames with those of a second group that has no earlier state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
        // The placement lists anchor min, anchor max, pivot, size and position. With everything at
        // the top-right corner, the right edge is 720 - 24 = 696 and the top is 1280 - 110 = 1170,
        // which the expected numbers below depend on.
        row = MakeElement("Row", canvas->transform, {{1, 1}, {1, 1}, {1, 1}, {120, 140}, {-24, -110}});
        group = row->gameObject->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
    }
    // The {40, 40} start position matches no expected place, so a card that the layout skips shows
    // up as a failure.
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
        // Cards wider than the row keep their widths and spill over: centred they start at 461,
        // 115 pixels left of the row, and right-aligned at 346.
        float firstLeft;
    } cases[] = {
        {HorizontalLayoutGroup::Alignment::Left, 576},
        {HorizontalLayoutGroup::Alignment::Center, 576 + (120 - 350) / 2.0f},
        {HorizontalLayoutGroup::Alignment::Right, 696 - 350},
    };
    // The pivots differ on purpose: each card's rectangle must land in the same place although its
    // anchored position is measured to another point.
    RectTransform* cards[] = {Child(110), Child(110, {0, 1}), Child(110, {1, 0})};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->childAlignment = c.alignment;
        engine->RunFrames(1);
        for (int i = 0; i < 3; ++i) {
            const Rect r = cards[i]->WorldRect();
            // The step of 120 is a card's 110 plus the spacing of 10.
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
    hidden->gameObject->SetActive(false);
    // Calling the layout directly places the cards at once, with no frame in between.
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
    // Two cards and the gap need 110 + 10 + 110 = 230, so the first card moves from 586 to 466 and
    // the new one takes its old place.
    EXPECT_NEAR(first->WorldRect().x, 696 - 230, 1e-3f);
    EXPECT_NEAR(second->WorldRect().x, 696 - 110, 1e-3f);
}

// The row is found and its width computed again only when something they
// come from changed: after each kind of change the cards are placed where a
// layout that has kept nothing places them, and (but for a card written over
// by code, which the layout puts back) not where they were placed before.
TEST_F(HorizontalLayoutGroupTest, EveryChangeTheRowDependsOnIsLaidOutInTheNextFrame) {
    struct Fixture {
        Canvas* canvas;
        RectTransform* panel;
        RectTransform* row;
        HorizontalLayoutGroup* group;
        std::vector<RectTransform*> cards;
    };
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
        bool moves = true;
    };
    const Case cases[] = {
        {"a card grows", [](Fixture& f) { f.cards[0]->sizeDelta.x = 210; }},
        {"a card's pivot", [](Fixture& f) { f.cards[0]->pivot = {0, 0.5f}; }},
        {"a card written over", [](Fixture& f) { f.cards[1]->anchoredPosition = {3, 4}; }, false},
        {"a card hidden", [](Fixture& f) { f.cards[0]->gameObject->SetActive(false); }},
        {"a card destroyed", [](Fixture& f) { Object::Destroy(f.cards[0]->gameObject); }},
        {"a card moved out", [](Fixture& f) { f.cards[0]->transform->SetParent(f.panel->transform); }},
        {"a card added", [](Fixture& f) { MakeElement("Card", f.row->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 126}, {0, 0}}); }},
        {"the row's anchors", [](Fixture& f) { f.row->anchorMin.x = 0.25f; }},
        {"the row's size", [](Fixture& f) { f.row->sizeDelta.x = -100; }},
        {"the panel's size", [](Fixture& f) { f.panel->sizeDelta.x = -300; }},
        {"the panel's anchors", [](Fixture& f) { f.panel->anchorMax.x = 0.5f; }},
        {"the screen widens", [](Fixture&) { Screen::SetSize(1000, 1280); }},
        {"the canvas's reference", [](Fixture& f) { f.canvas->referenceResolution.y = 640; }},
        {"the spacing", [](Fixture& f) { f.group->spacing = 30; }},
        {"the alignment", [](Fixture& f) { f.group->childAlignment = HorizontalLayoutGroup::Alignment::Left; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own engine and scene. The base SetUp is called so that the
        // fixture's corner row is not built again; the row and group members are therefore not
        // renewed and must not be used in this test.
        TearDown();
        EngineTest::SetUp();
        Screen::SetSize(720, 1280);
        Fixture f;
        // Matching the height, a wider screen gives the panel more reference pixels.
        f.canvas = MakeCanvas("Canvas");
        f.canvas->matchWidthOrHeight = 1;
        f.panel = MakeElement("Panel", f.canvas->transform, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}});
        // The panel is 720 - 40 = 680 wide, so the row is 680 / 2 - 20 = 320. The cards need 110 +
        // 80 + 130 + 2 * 10 = 340 and overflow it by 20.
        f.row = MakeElement("Row", f.panel->transform, {{0.5f, 1}, {1, 1}, {1, 1}, {-20, 140}, {-24, -110}});
        f.group = f.row->gameObject->AddComponent<HorizontalLayoutGroup>();
        f.group->spacing = 10;
        f.group->childAlignment = HorizontalLayoutGroup::Alignment::Center;
        for (float width : {110.0f, 80.0f, 130.0f})
            f.cards.push_back(MakeElement("Card", f.row->transform, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, 126}, {40, 40}}));
        engine->RunFrames(2);
        std::vector<Vector2> before;
        for (RectTransform* card : f.cards) before.push_back(card->anchoredPosition);
        c.change(f);
        engine->RunFrames(2);  // a destroyed card is gone after the first
        std::vector<RectTransform*> row;
        // Collected again from the hierarchy, because the change may have added, hidden, removed
        // or destroyed a card.
        for (Transform* child : f.row->transform->Children())
            if (child->gameObject->ActiveSelf()) row.push_back(child->gameObject->GetComponent<RectTransform>());
        std::vector<Vector2> kept;
        std::vector<Rect> keptRects;
        for (RectTransform* card : row) {
            kept.push_back(card->anchoredPosition);
            keptRects.push_back(card->WorldRect());
        }
        // The old group is switched off and the positions are spoiled, so that whatever is read
        // afterwards was written by the new group. The kept values must be copied before this.
        f.group->SetEnabled(false);
        for (RectTransform* card : row) card->anchoredPosition = {-999, -999};
        auto* fresh = f.row->gameObject->AddComponent<HorizontalLayoutGroup>();
        fresh->spacing = f.group->spacing;
        fresh->childAlignment = f.group->childAlignment;
        fresh->Layout();
        bool moved = false;
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(kept[i].x, row[i]->anchoredPosition.x, 1e-3f) << "card " << i;
            EXPECT_NEAR(kept[i].y, row[i]->anchoredPosition.y, 1e-3f) << "card " << i;
            EXPECT_NEAR(keptRects[i].x, row[i]->WorldRect().x, 1e-3f) << "card " << i;
            // The search compares pointers without following them, so the entry of a destroyed
            // card does no harm. It also recovers the old index: with card 0 hidden, row[0] is
            // cards[1]. A newly added card has no earlier position and is left out.
            const auto was = std::find(f.cards.begin(), f.cards.end(), row[i]);
            // This compares anchored positions, not rectangles, so a new pivot counts as a move:
            // going from 0.5 to 0 on the 110-wide card shifts its position by 55 while its left
            // edge stays.
            if (was != f.cards.end() && std::fabs(before[static_cast<size_t>(was - f.cards.begin())].x - kept[i].x) > 1e-3f)
                moved = true;
        }
        EXPECT_EQ(moved, c.moves);
    }
}

}  // namespace

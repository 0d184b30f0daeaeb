/*
 * Checks the small screen widgets one by one: level label, stars, progress bar, stage row, loading
 * text, scene separator and panel switch, together with the text formatting. Most tests build a
 * widget in code, set its public fields, call it and read the resulting sprite, text or fill. Two
 * tests build their objects from scene JSON instead, which also covers how references and field
 * names are checked. Only the level label needs the game services; the formatting tests need no
 * engine at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/Spliter.h"
#include "game/ui/StageProgress.h"
#include "game/ui/SwitchPanels.h"
#include "game/ui/Quillon/LevelUI.h"
#include "game/ui/Quillon/ProgressBar.h"
#include "game/ui/Quillon/StarsUI.h"
#include "game/ui/Quillon/TextFormat.h"

using namespace engine;
using namespace Quillon::UI;

namespace {

// Makes a distinct sprite on each call, so a widget's choice can be told apart by comparing
// references.
SpriteRef NamedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->resourcePath = name;
    return s;
}

// Uses the game services because the label changes when the game controller starts a level.
class LevelLabelTest : public screen_test::ScreenTest {};
class ScreenWidgetTest : public testing_support::EngineTest {};

TEST_F(LevelLabelTest, ShowsTheAuthoredTextUntilTheFirstLevelStartThenTheHumanNumber) {
    Text* label = MakeText("Level", "authored");
    auto* levelUI = label->gameObject->AddComponent<LevelUI>();
    levelUI->levelText = label;
    // The first frame completes the game's initialisation and the second starts the stored level,
    // which is when the label is first written.
    engine->Frame();
    EXPECT_EQ(label->text, "authored");
    engine->Frame();
    EXPECT_EQ(label->text, "Level 1");  // stored level 0
    // No frame follows: the label has to change within the call. Levels are stored from 0 and
    // shown from 1, so level 1 reads "Level 2".
    game->NextLevel();
    EXPECT_EQ(label->text, "Level 2");
    levelUI->levelFormat = "Stage {0}!";
    // A new format has no effect on the text until the label is written again, here by an explicit
    // call.
    levelUI->Restart();
    EXPECT_EQ(label->text, "Stage 2!");
}

// The earned list needs one entry for each of the three slots the test creates.
struct StarsCase {
    int count;
    std::vector<bool> earned;
};

class StarsTest : public testing_support::EngineTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, FillsTheFirstCountSlots) {
    auto* stars = GameObject::Create("Stars")->AddComponent<StarsUI>();
    stars->starIcon = NamedSprite("UI/Star");
    stars->starBackgroundIcon = NamedSprite("UI/StarSlot");
    std::vector<Image*> images;
    for (int i = 0; i < 3; ++i) images.push_back(GameObject::Create("Star")->AddComponent<Image>());
    for (Image* i : images) stars->stars.push_back(i);
    // All slots are written, not just the earned ones. Counts outside the row are accepted: 7
    // fills all three and -1 fills none.
    stars->SetCount(GetParam().count);
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i]->sprite, GetParam().earned[i] ? stars->starIcon : stars->starBackgroundIcon) << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, StarsTest,
                         ::testing::Values(StarsCase{0, {false, false, false}}, StarsCase{2, {true, true, false}},
                                           StarsCase{7, {true, true, true}}, StarsCase{-1, {false, false, false}}));

TEST_F(ScreenWidgetTest, ProgressBarFillsAndCaptions) {
    auto* bar = GameObject::Create("Bar")->AddComponent<ProgressBar>();
    auto* fill = GameObject::Create("Fill")->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    auto* caption = GameObject::Create("Caption")->AddComponent<Text>();
    bar->bar = fill;
    bar->text = caption;

    bar->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_EQ(caption->text, "50 %");
    // The fill is 3 / 10 = 0.3, but the caption receives the raw values 3 and 10 and not a
    // percentage.
    bar->SetProgress(3, 10);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
    EXPECT_EQ(caption->text, "3 %");  // the default format has no {1}
    bar->format = "{0}/{1}";
    bar->SetProgress(3, 10);
    EXPECT_EQ(caption->text, "3/10");
    // Reset supplies a single value, so {0} becomes 0 and {1} stays in the text as written.
    bar->Reset();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_EQ(caption->text, "0/{1}");
    // Dividing by a maximum of 0 gives infinity, which the fill amount keeps; the visible fraction
    // is what limits it to 1.
    bar->SetProgress(1, 0);
    EXPECT_TRUE(std::isinf(fill->fillAmount));
    EXPECT_FLOAT_EQ(fill->VisibleFraction(), 1.0f);
}

struct FormatCase {
    std::string format;
    std::vector<std::string> values;
    std::string expected;
};

class TextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, FillsNumberedPlaceholders) {
    EXPECT_EQ(TextFormat::Format(GetParam().format, GetParam().values), GetParam().expected);
}

// Doubled braces stand for literal ones, so "{{0}} {0}" with 7 gives "{0} 7". An index without a
// value, a name that is not a number and a lone brace stay unchanged, and spare values are
// ignored.
INSTANTIATE_TEST_SUITE_P(Cases, TextFormatTest,
                         ::testing::Values(FormatCase{"Level {0}", {"1"}, "Level 1"},
                                           FormatCase{"{1} of {0}", {"a", "b"}, "b of a"},
                                           FormatCase{"{0}{0}", {"x"}, "xx"},
                                           FormatCase{"{{0}} {0}", {"7"}, "{0} 7"},
                                           FormatCase{"{2} {x} {", {"a"}, "{2} {x} {"},
                                           FormatCase{"no place", {"a"}, "no place"}));

TEST(TextFormatFloatTest, WritesTheShortestTextThatReadsBack) {
    // Whole numbers carry no decimal point, which is why a progress of 0.5 reads "50 %" and not
    // "50.0 %".
    EXPECT_EQ(TextFormat::Float(50.0f), "50");
    EXPECT_EQ(TextFormat::Float(12.5f), "12.5");
    EXPECT_EQ(TextFormat::Float(0.0f), "0");
}

// A row of three stages that share the same three sprites, so the sprite shown tells each stage's
// state.
class StageProgressTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        progress = GameObject::Create("Stages")->AddComponent<StageProgress>();
        for (int i = 0; i < 3; ++i) {
            StageProgress::Stage s;
            images.push_back(GameObject::Create("Stage")->AddComponent<Image>());
            s.image = images.back();
            s.inactiveSprite = inactive;
            s.inProgressSprite = current;
            s.doneSprite = done;
            progress->stages.push_back(s);
        }
    }
    // Returns the sprites in row order, so one comparison covers the whole row, including stages
    // that should not have changed.
    std::vector<SpriteRef> Shown() {
        std::vector<SpriteRef> r;
        for (Image* i : images) r.push_back(i->sprite);
        return r;
    }
    SpriteRef inactive = NamedSprite("UI/Dot"), current = NamedSprite("UI/DotRing"), done = NamedSprite("UI/Tick");
    StageProgress* progress = nullptr;
    std::vector<Image*> images;
};

TEST_F(StageProgressTest, MarksTheCurrentAndTheFinishedStages) {
    progress->Reset();
    EXPECT_EQ(Shown(), (std::vector<SpriteRef>{current, inactive, inactive}));
    // Stages count from 1: ending stage n marks slot n - 1 as done and slot n as in progress.
    progress->EndStage(1);
    EXPECT_EQ(Shown(), (std::vector<SpriteRef>{done, current, inactive}));
    // Stage 2 was never ended and keeps its in-progress sprite, because ending a stage touches
    // just that slot and the next.
    progress->EndStage(3);  // the last stage has no following one
    EXPECT_EQ(Shown(), (std::vector<SpriteRef>{done, current, done}));
    progress->Reset();
    EXPECT_EQ(Shown(), (std::vector<SpriteRef>{current, inactive, inactive}));
}

TEST_F(StageProgressTest, AStageOutsideTheRowIsReportedAndChangesNothing) {
    progress->Reset();
    // Valid numbers are 1 to 3 here, so 0 and 4 lie just outside on either side. Each gives one
    // warning and leaves the row alone.
    progress->EndStage(0);
    progress->EndStage(4);
    EXPECT_EQ(Shown(), (std::vector<SpriteRef>{current, inactive, inactive}));
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    progress->stages.clear();
    // An empty row has no first stage to mark, which gives the third warning; the count runs on
    // from the two above.
    progress->Reset();
    EXPECT_EQ(log->Count(LogLevel::Warning), 3);
}

TEST_F(StageProgressTest, StagesAreAuthoredAsRecordsAndCheckedByField) {
    const char* good = R"({"objects": [
        {"name": "Marker", "components": [{"type": "Image"}]},
        {"name": "Row", "components": [{"type": "StageProgress", "stages": [{"image": "Marker#Image"}]}]}]})";
    auto errors = ContentLoader::CheckDocument(nlohmann::json::parse(good), "stages.scene.json", false);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front().Message();
    auto roots = ContentLoader::BuildScene(nlohmann::json::parse(good), "stages.scene.json", engine->ActiveScene());
    auto* row = roots.back()->GetComponent<StageProgress>();
    ASSERT_EQ(row->stages.size(), 1u);
    // "Marker#Image" names an object and a component on it. Roots keep the document's order, so
    // the front one is the marker and the back one is the row.
    EXPECT_EQ(row->stages[0].image.Get(), roots.front()->GetComponent<Image>());

    const char* bad = R"({"objects": [
        {"name": "Row", "components": [{"type": "StageProgress", "stages": [{"picture": "Marker#Image"}]}]}]})";
    errors = ContentLoader::CheckDocument(nlohmann::json::parse(bad), "stages.scene.json", false);
    ASSERT_EQ(errors.size(), 1u);
    // The error has to name both the unknown field and the document, so an author can find the
    // mistake.
    EXPECT_NE(errors[0].Message().find("picture"), std::string::npos) << errors[0].Message();
    EXPECT_NE(errors[0].Message().find("stages.scene.json"), std::string::npos) << errors[0].Message();
}

TEST_F(ScreenWidgetTest, LoadingTextCyclesThroughZeroToThreeDots) {
    auto* screen = GameObject::Create("Loading")->AddComponent<LoadingScreen>();
    screen->loadingTMP = screen->gameObject->AddComponent<Text>();
    std::vector<std::string> seen;
    // With one step a second, the text changes at 1, 2, 3 and 4 s, so 4.5 s shows the wrap back to
    // no dots and stops before the next step.
    for (int frame = 0; frame < 270; ++frame) {  // 4.5 s
        engine->Frame();
        if (seen.empty() || seen.back() != screen->loadingTMP->text) seen.push_back(screen->loadingTMP->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
}

TEST_F(ScreenWidgetTest, SpliterLiftsItsChildrenToTheTopLevel) {
    GameObject* separator = GameObject::Create("--- UI ---");
    separator->AddComponent<Spliter>();
    GameObject* a = GameObject::Create("A", separator->transform);
    GameObject* b = GameObject::Create("B", separator->transform);
    a->transform->SetLocalPosition({1, 2, 3});
    // Moved before the first frame, while the children are still attached. A child that kept its
    // local position would end at (1, 2, 3) instead of (11, 2, 3).
    separator->transform->SetPosition({10, 0, 0});
    engine->Frame();
    EXPECT_EQ(separator->transform->ChildCount(), 0);
    EXPECT_EQ(a->transform->Parent(), nullptr);
    EXPECT_EQ(b->transform->Parent(), nullptr);
    EXPECT_EQ(a->transform->Position(), Vector3(11, 2, 3));  // where it was
}

TEST_F(ScreenWidgetTest, SwitchPanelsShowsMenuWhileOnAndPanelWhileOff) {
    const char* text = R"({"objects": [
        {"name": "Menu"}, {"name": "Panel"},
        {"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle", "isOn": true},
                                          {"type": "SwitchPanels", "Menu": "Menu", "Panel": "Panel"}]}]})";
    auto doc = nlohmann::json::parse(text);
    auto errors = ContentLoader::CheckDocument(doc, "switch.scene.json", false);
    ASSERT_TRUE(errors.empty()) << errors.front().Message();
    auto roots = ContentLoader::BuildScene(doc, "switch.scene.json", engine->ActiveScene());
    auto* toggle = roots[2]->GetComponent<Toggle>();
    // The toggle is authored as on, so the first change is to off. No frame has run since the
    // scene was built, so the switch must already be listening, and the panels change within the
    // call.
    toggle->SetIsOn(false);
    EXPECT_FALSE(roots[0]->ActiveSelf());
    EXPECT_TRUE(roots[1]->ActiveSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(roots[0]->ActiveSelf());
    EXPECT_FALSE(roots[1]->ActiveSelf());
}

}  // namespace

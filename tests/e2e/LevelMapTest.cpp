// The level map and the ending, played through the shipped main scene:
// the map opens from the HUD and after every tenth level's Next, scrolls by
// finger, wheel and keys, replays a won level from a tap while the stored
// level stays put, and ignores levels not reached; the last level's win
// shows the ending, whose button starts level 1 again.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "game/ui/FinaleUI.h"
#include "game/ui/LevelMapUI.h"
#include "game/ui/MainSceneFixture.h"

using namespace engine;

namespace {

class LevelMapTest : public testing_support::MainSceneTest {
protected:
    LevelMapUI& Map() { return *UiComponent<LevelMapUI>("LevelMap"); }
    std::string Label(const std::string& path) { return UiComponent<Text>(path)->text; }
    void OpenFromHud() {
        Tap("HUD/Map");
        engine->RunSeconds(0.3);
        ASSERT_TRUE(Map().IsOpen());
    }
    // A finger on level `n`'s node, brought into view first: down and up on
    // it, or dragged by `dy` screen pixels (y up) on the way.
    void Touch(int n, float dy = 0) {
        Map().ScrollToLevel(n);
        engine->RunFrames(1);
        GameObject* node = Map().Node(n);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << "level " << n + 1 << " is not on screen";
        const Vector2 at = node->GetComponent<RectTransform>()->WorldRect().Center();
        Input::FeedTouch(4, TouchPhase::Began, at);
        engine->RunFrames(1);
        for (int i = 1; i <= 4 && dy != 0; ++i) {
            Input::FeedTouch(4, TouchPhase::Moved, at + Vector2(0, dy * i / 4));
            engine->RunFrames(1);
        }
        Input::FeedTouch(4, TouchPhase::Ended, at + Vector2(0, dy));
        engine->RunFrames(1);
    }
    void Key(KeyCode k) {
        Input::FeedKey(k, true);
        engine->RunFrames(1);
        Input::FeedKey(k, false);
        engine->RunFrames(1);
    }
    void WinNow() {
        LevelController::Instance->CatchToyMove();
        GameC::Instance->LevelEnd(true);
        engine->RunSeconds(1.5);
    }
};

TEST_F(LevelMapTest, ShowsEveryLevelWithItsStarsAndReplaysAWonOneFromATap) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":3},"Stars":{"Value":[3,2,1]}}})");
    StartGame();
    OpenFromHud();
    LevelMapUI& map = Map();
    EXPECT_EQ(map.NodeCount(), GameC::Instance->LevelsPlayable());
    EXPECT_EQ(Label("LevelMap/Header/Stars"), LevelMapUI::StarsLine(6, map.NodeCount()));
    EXPECT_EQ(Label("LevelMap/Footer/Play/Label"), "Play Level 4");

    Touch(5);  // not reached yet: nothing happens
    EXPECT_TRUE(map.IsOpen());
    EXPECT_EQ(GameC::Instance->CurrentLevel(), 3);

    Touch(1);
    engine->RunSeconds(1.0);
    EXPECT_FALSE(map.IsOpen());
    EXPECT_TRUE(GameC::Instance->IsReplay());
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 2");
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 3);

    // From the replay, the footer's button goes back to the stored level.
    OpenFromHud();
    Tap("LevelMap/Footer/Play");
    engine->RunSeconds(1.0);
    EXPECT_FALSE(GameC::Instance->IsReplay());
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 4");
}

TEST_F(LevelMapTest, TappingTheLevelInPlayOnlyClosesTheMap) {
    StartGame();
    LevelController* level = LevelController::Instance.Get();
    OpenFromHud();
    Touch(0);
    engine->RunSeconds(0.5);
    EXPECT_FALSE(Map().IsOpen());
    EXPECT_EQ(LevelController::Instance.Get(), level);  // not reloaded
}

TEST_F(LevelMapTest, ScrollsByFingerWheelAndKeysAndADragIsNoTap) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":3},"Stars":{"Value":[3,2,1]}}})");
    StartGame();
    OpenFromHud();
    LevelMapUI& map = Map();
    ASSERT_GT(map.MaxScroll(), 0.0f);
    map.ScrollToLevel(1);
    const float start = map.Scroll();

    Touch(1, -60);  // the path follows the finger down, showing higher levels, and no replay starts
    EXPECT_GT(map.Scroll(), start);
    EXPECT_FALSE(GameC::Instance->IsReplay());
    EXPECT_TRUE(map.IsOpen());

    Input::FeedMouseScroll(2);
    engine->RunFrames(1);
    const float afterWheel = map.Scroll();
    EXPECT_GT(afterWheel, start + 60);

    // The arrows scroll the map, not the claw under it.
    Input::FeedKey(KeyCode::UpArrow, true);
    engine->RunFrames(2);
    EXPECT_GT(map.Scroll(), afterWheel);
    EXPECT_EQ(LevelController::Instance->joystick->Vertical(), 0.0f);
    Input::FeedKey(KeyCode::UpArrow, false);
    engine->RunFrames(1);
    Key(KeyCode::End);
    EXPECT_FLOAT_EQ(map.Scroll(), map.MaxScroll());
    EXPECT_TRUE(map.Node(map.NodeCount() - 1)->ActiveInHierarchy());
    EXPECT_FALSE(map.Node(0)->ActiveInHierarchy());  // far below: not drawn
    Key(KeyCode::Home);
    EXPECT_FLOAT_EQ(map.Scroll(), 0.0f);
    Key(KeyCode::PageUp);
    EXPECT_GT(map.Scroll(), 0.0f);

    Key(KeyCode::Escape);
    engine->RunSeconds(0.3);
    EXPECT_FALSE(map.IsOpen());
    EXPECT_FALSE(Ui("LevelMap")->ActiveSelf());
}

TEST_F(LevelMapTest, EveryTenthLevelsNextShowsTheMapOverTheNextLevel) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":8}}})");
    StartGame();
    WinNow();
    Tap("WinScreen/Card/Next");
    engine->RunSeconds(1.0);
    EXPECT_FALSE(Map().IsOpen());  // level 9
    WinNow();
    Tap("WinScreen/Card/Next");
    engine->RunSeconds(1.0);
    if (GameC::Instance->LevelsPlayable() > 10) {
        EXPECT_TRUE(Map().IsOpen());  // after level 10
        EXPECT_EQ(Label("LevelMap/Footer/Play/Label"), "Play Level 11");
        Tap("LevelMap/Footer/Play");
        engine->RunSeconds(0.5);
        EXPECT_FALSE(Map().IsOpen());
        EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 11");
    }
}

TEST_F(LevelMapTest, TheLastLevelsWinShowsTheEndingThenLevelOneAgain) {
    StartGame();
    const int last = GameC::Instance->LevelsPlayable() - 1;
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":)" + std::to_string(last) + R"(},"Stars":{"Value":[2,3]}}})");
    Restart();
    StartGame();
    WinNow();  // three stars
    Tap("WinScreen/Card/Next");
    engine->RunSeconds(1.0);
    ASSERT_TRUE(Ui("Finale")->ActiveSelf());
    EXPECT_EQ(Label("Finale/Card/Title"), FinaleUI::Title(last + 1));
    EXPECT_EQ(Label("Finale/Card/Stars"), FinaleUI::StarsLine(2 + 3 + 3, last + 1));
    EXPECT_EQ(SLS::Data().Game.Level.Value(), last);  // not wrapped yet
    Tap("Finale/Card/Again");
    engine->RunSeconds(1.0);
    EXPECT_FALSE(Ui("Finale")->ActiveSelf());
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 1");
}

TEST(FinaleTexts, NameTheLevelsAndTheStarsOutOfThree) {
    EXPECT_EQ(FinaleUI::Title(100), "All 100 levels cleared!");
    EXPECT_EQ(FinaleUI::StarsLine(245, 100), "245 of 300 stars");
    EXPECT_EQ(LevelMapUI::StarsLine(45, 100), "45 / 300");
}

}  // namespace

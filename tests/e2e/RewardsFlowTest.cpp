// Rewards through the shipped scenes: a win kept when it happens, stars that
// a replay only raises, and one wallet for the crane game and the machine.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"
#include "game/level/LevelController.h"
#include "game/ui/Quillon/StarsUI.h"
#include "game/ui/MainSceneFixture.h"

using namespace engine;
using clawmachine::Manager_ClawMovement;

namespace {

// Wins, replays and coin spending are played through the crane scene and the machine scene, and
// what the labels and stars show is compared with the values in SLS::Data(). A test that needs
// earlier progress writes the "Data" JSON into Prefs before it loads a scene. Restart stands for
// quitting the game, so a check after it sees what was stored and not what was in memory. Wins and
// drops are triggered by direct calls, which leaves the physics of a catch out of the result.
class RewardsFlowTest : public testing_support::MainSceneTest {
protected:
    std::string Label(const std::string& path) { return UiComponent<Text>(path)->text; }
    // Stars are told apart by their sprite's resource path: an image with no sprite or another
    // sprite is not counted, so a row of unlit stars gives 0.
    int StarsShown(const std::string& row) {
        int n = 0;
        for (auto& star : UiComponent<Quillon::UI::StarsUI>(row)->stars)
            if (star->sprite && star->sprite->resourcePath == "UI/Star") ++n;
        return n;
    }
    // Leaves the crane scene for scene 1 and runs two frames before the lookup. The result can be
    // null, so callers assert on it first.
    Manager_ClawMovement* LoadMachine() {
        auto errors = SceneManager::LoadSceneNow(1);
        // The message is evaluated when the expectation fails, and then there is at least one
        // error for front() to return.
        EXPECT_TRUE(errors.empty()) << errors.front().Message();
        engine->RunFrames(2);
        return engine->FindObjectOfType<Manager_ClawMovement>();
    }
};

TEST_F(RewardsFlowTest, QuittingOnTheWinScreenStartsAgainAtTheNextLevel) {
    StartGame();
    // One catch has to be on record before the win: without it the win pays no coins and shows one
    // star.
    LevelController::Instance->CatchToyMove();
    GameC::Instance->LevelEnd(true);
    engine->RunSeconds(1.5);
    ASSERT_TRUE(Ui("WinScreen")->ActiveSelf());
    // A win after one catch: three stars and their bonus and diamond, paid and marked at once.
    EXPECT_EQ(StarsShown("WinScreen/Card/Stars"), 3);
    EXPECT_EQ(Label("WinScreen/Card/Reward"), "+10 coins  +1 diamond");
    EXPECT_EQ(Label("HUD/Coins/Count"), "10");
    EXPECT_EQ(Label("HUD/Diamonds/Count"), "1");
    EXPECT_EQ(StarsShown("HUD/LevelPill/Stars"), 3);
    // Level counts from 0 while the label counts from 1, so 0 here is "Level 1". WonLevel marks
    // the won level that has not been left yet.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);  // the level's own events still name it
    EXPECT_EQ(SLS::Data().Game.WonLevel.Value(), 0);

    Restart();  // quit on the win screen
    StartGame();
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 2");
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    // The start used up the mark: WonLevel 0 moved Level from 0 to 1 and became -1, which means no
    // win is waiting. That is why the second restart stays on level 2.
    EXPECT_EQ(SLS::Data().Game.WonLevel.Value(), -1);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 10);
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 1);
    // One entry per level, by index. Level 2 has no entry yet, and its pill shows no stars.
    EXPECT_EQ(SLS::Data().Game.Stars.Value(), (std::vector<int>{3}));
    EXPECT_EQ(StarsShown("HUD/LevelPill/Stars"), 0);

    // Going on from there as usual: no level is skipped twice.
    Restart();
    StartGame();
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 2");
}

TEST_F(RewardsFlowTest, AReplayKeepsTheBestStarsAndNextStillAdvancesOnce) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":0},"Stars":{"Value":[3]},"Coins":{"Value":5}}})");
    StartGame();
    EXPECT_EQ(StarsShown("HUD/LevelPill/Stars"), 3);
    LevelController& level = *LevelController::Instance;
    while (level.moveAmount > 0) level.CatchToyMove();
    // No frame runs between the last catch and this call, so the win is reported before the game
    // updates with no moves left.
    GameC::Instance->LevelEnd(true);  // on the last move: one star this time
    engine->RunSeconds(1.5);
    EXPECT_EQ(StarsShown("WinScreen/Card/Stars"), 1);
    EXPECT_EQ(SLS::Data().Game.Stars.Value(), (std::vector<int>{3}));
    // The bonus follows this win's one star, not the stored three: 2 coins on top of the seeded 5
    // and no diamond, against 10 coins and a diamond for three stars.
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 5 + 2);
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 0);
    // Next and a restart both advance past a won level, so Next must also clear WonLevel, or the
    // following start would skip a level.
    Tap("WinScreen/Card/Next");
    engine->RunSeconds(1.0);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    EXPECT_EQ(SLS::Data().Game.WonLevel.Value(), -1);
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 2");
}

// The level map replays a level already won: its stars may rise, its coins
// are paid, the stored level and its win mark stay where they were, and the
// win screen's Next goes back to the stored level.
TEST_F(RewardsFlowTest, AReplayFromTheMapLeavesTheStoredLevelWhereItWas) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":2},"Stars":{"Value":[1,3]},"Coins":{"Value":5}}})");
    StartGame();
    GameC& game = *GameC::Instance;
    EXPECT_FALSE(game.PlayLevel(3));  // not reached yet
    EXPECT_FALSE(game.PlayLevel(-1));
    ASSERT_TRUE(game.PlayLevel(0));
    engine->RunSeconds(1.0);
    EXPECT_TRUE(game.IsReplay());
    EXPECT_EQ(game.CurrentLevel(), 0);
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 1");
    LevelController::Instance->CatchToyMove();
    game.LevelEnd(true);  // three stars on the first catch
    engine->RunSeconds(1.5);
    EXPECT_EQ(SLS::Data().Game.Stars.Value(), (std::vector<int>{3, 3}));
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 5 + 10);
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 1);  // first time at three stars
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 2);
    EXPECT_EQ(SLS::Data().Game.WonLevel.Value(), -1);

    // Three stars again: coins, but no second diamond.
    ASSERT_TRUE(game.PlayLevel(0));
    engine->RunSeconds(1.0);
    LevelController::Instance->CatchToyMove();
    game.LevelEnd(true);
    engine->RunSeconds(1.5);
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 1);

    Restart();  // quit on the replay's win screen: the stored level is played
    StartGame();
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 3");
    ASSERT_TRUE(GameC::Instance->PlayLevel(1));
    engine->RunSeconds(1.0);
    LevelController::Instance->CatchToyMove();
    GameC::Instance->LevelEnd(true);
    engine->RunSeconds(1.5);
    Tap("WinScreen/Card/Next");
    engine->RunSeconds(1.0);
    EXPECT_FALSE(GameC::Instance->IsReplay());
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 2);
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 3");
}

TEST_F(RewardsFlowTest, CoinsSpentInTheMachineAreTheCraneGamesCoinsInANewRun) {
    Prefs::SetString("Data", R"({"Game":{"Coins":{"Value":5}}})");
    Manager_ClawMovement* m = LoadMachine();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Coins(), 5);
    EXPECT_EQ(m->coinsTextLabel->text, "5");
    m->freePlay = false;
    m->dropClawButtonInput();
    EXPECT_FALSE(m->canMove);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 4);
    engine->RunFrames(2);

    Restart();
    StartGame();
    EXPECT_EQ(Label("HUD/Coins/Count"), "4");
}

// The developer's instant win (the middle mouse button) is no source of coins.
TEST_F(RewardsFlowTest, AWinWithoutACatchPaysNoBonus) {
    StartGame();
    GameC::Instance->LevelEnd(true);
    engine->RunSeconds(1.5);
    EXPECT_EQ(StarsShown("WinScreen/Card/Stars"), 1);
    EXPECT_EQ(Label("WinScreen/Card/Reward"), "+0 coins");
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 0);
    // The win still counts as progress although it pays nothing.
    EXPECT_EQ(SLS::Data().Game.WonLevel.Value(), 0);
}

TEST_F(RewardsFlowTest, TheMachinesPrizesAreTheToys) {
    Manager_ClawMovement* m = LoadMachine();
    ASSERT_NE(m, nullptr);
    auto prizes = engine->FindObjectsOfType<clawmachine::Item_ClawMachine>();
    ASSERT_GE(prizes.size(), 8u);
    std::set<std::string> kinds;
    for (auto* p : prizes) {
        kinds.insert(p->gameObject->name);
        EXPECT_LT(p->transform->LocalScale().x, 1.0f) << "smaller copies of the toys";
    }
    EXPECT_EQ(kinds.size(), 8u);
}

// Out of coins: the free coins once, then a panel that says when they come
// back, which closes with its button or Esc and leaves the way back open.
TEST_F(RewardsFlowTest, TheOutOfCoinsPanelOffersFreeCoinsOnceAndNeverHidesTheWayBack) {
    Manager_ClawMovement* m = LoadMachine();
    ASSERT_NE(m, nullptr);
    GameObject* root = GameObject::Find("ClawMachine");
    auto find = [&](const std::string& path) { return root->transform->Find(path)->gameObject; };
    GameObject* panel = find("MachineUI/OutOfCoinsPopup");
    GameObject* offer = find("MachineUI/OutOfCoinsPopup/Card/PurchaseButton");
    m->freePlay = false;
    ASSERT_EQ(m->Coins(), 0);
    m->UI_DropClawButton();
    EXPECT_TRUE(m->canMove);
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(offer->ActiveSelf());
    const Rect back = find("MachineUI/TopBar/BackButton")->GetComponent<RectTransform>()->WorldRect();
    const Rect cover = panel->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FALSE(cover.Contains(back.Center())) << "the panel covers the way back";

    m->UI_OutOfCoinsPopup_PurchaseMore();
    EXPECT_EQ(m->Coins(), 10);
    EXPECT_FALSE(panel->ActiveSelf());
    Wallet::Set(0);  // spent
    engine->RunFrames(1);
    m->UI_DropClawButton();
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(offer->ActiveSelf());
    EXPECT_NE(find("MachineUI/OutOfCoinsPopup/Card/Body")->GetComponent<Text>()->text.find("60 min"), std::string::npos);
    m->UI_OutOfCoinsPopup_PurchaseMore();  // a held-over press gives nothing
    EXPECT_EQ(m->Coins(), 0);
    Input::FeedKey(KeyCode::Escape, true);
    engine->RunFrames(1);
    Input::FeedKey(KeyCode::Escape, false);
    EXPECT_FALSE(panel->ActiveSelf());
    m->UI_DropClawButton();
    ASSERT_TRUE(panel->ActiveSelf());
    m->UI_OutOfCoinsPopup_Close();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 0);
}

}  // namespace

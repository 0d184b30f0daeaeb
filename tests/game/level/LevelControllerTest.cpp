/*
 * Drives the level controller by direct calls, with no claw or pit, and reads back its labels, its
 * counters and the ends the game controller announces. A test first lets StartGame set up saving,
 * the game controller and the level table, then lets MakeLevel start a controller that takes its
 * moves from the stored level's row. Catches spend moves, goal toys raise and lower the toy count,
 * and either can end the level through the game controller, whose event fills the shared list of
 * ends. Losses come from a delayed check, so the engine time run between calls matters as much as
 * their order.
 */
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "game/core/LevelRewards.h"
#include "game/core/Wallet.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/DeveloperTools.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

class LevelControllerTest : public LevelPlayTest {
protected:
    // One catch cycle as the claw reports it.
    void CatchCycle() {
        // CatchToy takes the move and CatchToyEnd looks at what is left, so the end has to come
        // last for the lose check to see this cycle's move spent.
        level->CatchToy();
        level->ClawRaised();
        level->CatchToyEnd();
    }
};

// The three cycles take no engine time, so the delay counts from the last of them: nothing has
// ended at 1.4 seconds, and the loss is there at 1.6, past the 1.5 second delay.
TEST_F(LevelControllerTest, MovesComeFromTheTableAndRunOutIntoALossAfterTheDelay) {
    StartGame(0);  // 3 moves
    MakeLevel();
    EXPECT_EQ(movesText->text, "3");
    for (int i = 0; i < 3; ++i) CatchCycle();
    EXPECT_EQ(movesText->text, "0");
    engine->RunSeconds(1.4);
    EXPECT_TRUE(ends.empty());
    engine->RunSeconds(0.2);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(level->levelWin);
    EXPECT_FALSE(joystick->gameObject->ActiveSelf());
}

// Each ended cycle with no moves left times its own check. The first ends at 0 seconds and is due
// at 1.5, the second ends at 0.5 and is due at 2.0. At 1.7 seconds only the first has fired; at
// 2.2 both have, and the list still holds one loss.
TEST_F(LevelControllerTest, ZeroMovesGoNegativeAndEveryEndedCycleStartsItsOwnCheck) {
    StartGame(1);  // 0 moves
    MakeLevel();
    EXPECT_EQ(movesText->text, "0");
    level->CatchToy();
    EXPECT_EQ(movesText->text, "-1");
    level->CatchToyEnd();
    level->CatchToy();  // the controller never refuses a catch
    EXPECT_EQ(level->moveAmount, -2);
    engine->RunSeconds(0.5);
    level->CatchToyEnd();
    engine->RunSeconds(1.2);
    EXPECT_EQ(ends, std::vector<bool>{false});
    // The second check asks for a loss as well; the game controller ignores it.
    engine->RunSeconds(0.5);
    EXPECT_TRUE(log->Contains("ignoring a further loss"));
    EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(LevelControllerTest, AWinDuringTheLoseCheckCancelsTheLoss) {
    StartGame(0);
    MakeLevel();
    level->ToyCount(true);
    for (int i = 0; i < 3; ++i) CatchCycle();
    engine->RunSeconds(1.0);
    level->ToyCount(false);  // the last toy falls through within the 1.5 seconds
    engine->RunSeconds(1.0);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(level->levelWin);
    // The check drops out by itself: had it asked for a loss after the win, the game controller
    // would have logged that it ignored one.
    EXPECT_FALSE(log->Contains("ignoring a further loss"));
    EXPECT_FALSE(joystick->gameObject->ActiveSelf());
}

TEST_F(LevelControllerTest, GoalToysCountUpAndTheLastOneOutWinsThenShowsZero) {
    StartGame(0);
    MakeLevel();
    EXPECT_EQ(toysText->text, "toys");
    level->ToyCount(true);
    EXPECT_EQ(toysText->text, "Toys: 1");
    level->ToyCount(true);
    EXPECT_EQ(toysText->text, "Toys: 2");
    level->ToyCount(false);
    EXPECT_EQ(toysText->text, "Toys: 1");
    EXPECT_TRUE(ends.empty());
    std::string labelWhenEnded;
    // The event fires inside the last ToyCount call, so copying the label here shows what it read
    // at that moment, before the call returns.
    game->OnLevelEnd.Subscribe([this, &labelWhenEnded](bool) { labelWhenEnded = toysText->text; });
    level->ToyCount(false);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(labelWhenEnded, "Toys: 1");  // the end is requested before the label changes
    EXPECT_EQ(toysText->text, "Toys: 0");
}

// The win is written at once, and the last goal toy is paid after it, inside
// the cooldown that write started: a kill then must still find its coins.
TEST_F(LevelControllerTest, TheLastGoalToysCoinsAreOnDiskRightAfterTheWin) {
    StartGame(0);
    // StartGame sets the delay to 0, which would leave no cooldown for the last payment to fall
    // into.
    SaveLoadSystem::Instance->saveDelay = 1;
    MakeLevel();
    level->ToyCount(true);
    level->ToyCount(true);
    level->ToyCount(false);  // the first goal toy out: paid and written
    level->ToyCatched("ToyA(Clone)");
    engine->RunSeconds(0.2);
    level->ToyCount(false);  // the last one: the win, written at once
    level->ToyCatched("ToyA(Clone)");
    const int shown = Wallet::Coins();
    ASSERT_GE(shown, 2 * LevelRewards::CoinsPerGoalToy);
    // Only 0.2 seconds and this frame have passed since the first write, well short of the one
    // second delay, so the coins cannot be there just because it ran out.
    engine->Frame();
    // A second store opened on the same directory sees what reached the disk, not what the running
    // game holds in memory.
    PrefsStore afterKill(dataDir.string());
    const std::string stored = afterKill.GetString("Data");
    EXPECT_NE(stored.find(R"("Coins":{"Value":)" + std::to_string(shown) + "}"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("WonLevel":{"Value":0})"), std::string::npos) << stored;
}

// No goal toy was ever counted in, so the count goes from 0 to -1. That still wins: the win does
// not depend on landing exactly on zero.
TEST_F(LevelControllerTest, WithoutGoalToysTheFirstToyOutWinsAtMinusOne) {
    StartGame(2);
    MakeLevel();
    level->ToyCount(false);
    EXPECT_EQ(toysText->text, "Toys: -1");
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(LevelControllerTest, EventsComeInOrderAndPassTheToyNameUnchanged) {
    StartGame(0);
    MakeLevel();
    std::vector<std::string> seen;
    // Recording the moves inside the handler shows that listeners hear of the catch before its
    // move is taken: 3 here, 2 once the cycle is over.
    level->OnCatchToy.Subscribe([&] { seen.push_back("catch at " + std::to_string(level->moveAmount)); });
    level->OnClawRaised.Subscribe([&] { seen.push_back("raised"); });
    level->OnCatchToyEnd.Subscribe([&] { seen.push_back("end"); });
    level->OnToyCatched.Subscribe([&](const std::string& n) { seen.push_back("caught " + n); });
    CatchCycle();
    level->ToyCatched("ToyA(Clone)");
    EXPECT_EQ(seen, (std::vector<std::string>{"catch at 3", "raised", "end", "caught ToyA(Clone)"}));
    EXPECT_EQ(level->moveAmount, 2);
}

// The controller learns of this end from the game controller's event, not from its own counting.
// Either result hides the joystick, but only a win sets levelWin.
TEST_F(LevelControllerTest, ALostEndHidesTheJoystickButLeavesLevelWinUnset) {
    StartGame(0);
    MakeLevel();
    game->LevelEnd(false);
    EXPECT_FALSE(level->levelWin);
    EXPECT_FALSE(joystick->gameObject->ActiveSelf());
}

TEST_F(LevelControllerTest, MiddleMouseButtonWinsAtOnceOnlyWhileTheDeveloperToolsAreOut) {
    StartGame(0);
    MakeLevel();
    Input::FeedMouseButton(2, true);  // a player's stray click
    engine->Frame();
    // The button is let go before the tools come out, so the later press is a new one and not the
    // stray click still held.
    Input::FeedMouseButton(2, false);
    engine->Frame();
    EXPECT_TRUE(ends.empty());
    DeveloperTools::SetActive(true);  // the F1 overlay is open
    Input::FeedMouseButton(2, true);
    engine->Frame();
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(level->levelWin);
}

TEST_F(LevelControllerTest, AStoredLevelOutsideTheTableLogsAndKeepsTheLabel) {
    StartGame(0);
    // Two rows leave only levels 0 and 1 readable. Level 4 is stored after the start-up frames and
    // without a restart, so the controller meets it as it stands, and its moves stay at 0.
    table->levelsInfo.resize(2);
    SLS::Data().Game.Level.SetValue(4);
    MakeLevel();
    EXPECT_EQ(level->moveAmount, 0);
    EXPECT_EQ(movesText->text, "moves");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "stored level 4 is not in the level table"));
}

// StartGame is left out on purpose, so there is neither a game controller nor a table. Moves and
// toys both start from 0 and go to -1, and a missing partner is not logged as an error.
TEST_F(LevelControllerTest, WithoutGameControllerOrTableItStillCounts) {
    MakeLevel();
    EXPECT_EQ(movesText->text, "moves");
    level->ToyCount(false);  // would win, but there is nobody to tell
    EXPECT_EQ(toysText->text, "Toys: -1");
    level->CatchToy();
    EXPECT_EQ(movesText->text, "-1");
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(LevelControllerTest, ADestroyedControllerNoLongerHearsLevelEnds) {
    StartGame(0);
    MakeLevel();
    Object::Destroy(levelRoot);
    // The frame lets the destruction take effect; after it the shared Instance handle tests as
    // empty.
    engine->Frame();
    EXPECT_FALSE(LevelController::Instance);
    game->LevelEnd(true);  // must not reach the destroyed controller
    EXPECT_EQ(ends, std::vector<bool>{true});
}

}  // namespace

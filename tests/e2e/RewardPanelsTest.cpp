// The daily reward, the continue, the album and the golden claw in the
// shipped scenes, played through their panels and buttons as a player taps
// them, and kept over restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/PrizeCatcher_ClawMachine.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/DailyReward.h"
#include "game/core/GameC.h"
#include "game/core/GoldenClaw.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"
#include "game/level/Album.h"
#include "game/level/LevelController.h"
#include "game/ui/MainSceneFixture.h"

using namespace engine;

namespace {

// Drives the game by tapping elements by their UI path, or by calling the level, and then checks
// three places: the texts on screen, the saved data behind SLS, and the events written to the
// analytics file. SetUp prepares the shared fixture and the analytics session, and the small
// helpers below turn paths, events and dates into values the tests can compare. Restart followed
// by StartGame stands for quitting and opening the game again. Objects are looked up afresh after
// that pair, and a date is set before StartGame because the daily panel is checked as soon as it
// returns.
class RewardPanelsTest : public testing_support::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
    }
    std::string Label(const std::string& path) { return UiComponent<Text>(path)->text; }
    // A path that finds nothing counts as not shown, so a false result alone does not prove the
    // element exists.
    bool Shown(const std::string& path) { return Ui(path) && Ui(path)->ActiveSelf(); }
    // The progression events so far: "Start", "Fail", "Complete".
    std::vector<std::string> Progression() {
        std::vector<std::string> r;
        // The file is read from its start on each call, so the result covers what has been written
        // up to then. If it cannot be opened the loop does not run and the list is empty.
        std::ifstream in(AnalyticsSink::FilePath(dataDir.string()));
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            // Because j is const, a lookup does not add a missing key, so every line must carry
            // "sink". The status is read only after the sink has matched.
            if (j["sink"] == "progression") r.push_back(j["status"].get<std::string>());
        }
        return r;
    }
    int Count(const std::string& status) {
        const auto p = Progression();
        return static_cast<int>(std::count(p.begin(), p.end(), status));
    }
    // Spends the level's moves; the last catch ends, and the lose check waits.
    void RunOutOfMoves() {
        LevelController* level = LevelController::Instance.Get();
        while (level->moveAmount > 0) level->CatchToyMove();
        // Ending the catch with no moves left is what leads to the lose check. Callers then run a
        // little past failDelay before they look for the offer or the loss.
        level->CatchToyEnd();
    }
    static int Day(const char* date) { return DailyReward::ParseDate(date).value(); }
};

TEST_F(RewardPanelsTest, TheDailyPanelPaysOnceADayAndTheStreakGoesOnTomorrow) {
    DailyReward::SetToday(Day("2027-01-02"));
    StartGame();
    ASSERT_TRUE(Shown("DailyReward"));
    EXPECT_EQ(Label("DailyReward/Card/Day"), "Day 1 of 7");
    EXPECT_EQ(Label("DailyReward/Card/Reward/Label"), "+10 coins");
    Tap("HUD/Restart");  // the panel lies over the game: nothing behind it takes a tap
    // A tap that got through to the restart button would begin the level again and show up as a
    // second "Start".
    EXPECT_EQ(Count("Start"), 1);
    Tap("DailyReward/Card/Take");
    engine->RunSeconds(0.5);
    EXPECT_FALSE(Shown("DailyReward"));
    EXPECT_EQ(Wallet::Coins(), 10);

    // No date is set here, so the earlier one still holds and the claim already made must keep the
    // panel away.
    Restart();  // the same day
    StartGame();
    EXPECT_FALSE(Shown("DailyReward"));
    EXPECT_EQ(Wallet::Coins(), 10);

    Restart();
    DailyReward::SetToday(Day("2027-01-03"));
    StartGame();
    ASSERT_TRUE(Shown("DailyReward"));
    EXPECT_EQ(Label("DailyReward/Card/Day"), "Day 2 of 7");
    Tap("DailyReward/Card/Take");
    // Day 1 left 10 coins and day 2 adds 15, so the streak's second reward is larger than its
    // first.
    EXPECT_EQ(Wallet::Coins(), 10 + 15);

    Restart();  // quit on the panel without taking it: offered again that day
    DailyReward::SetToday(Day("2027-01-04"));
    StartGame();
    ASSERT_TRUE(Shown("DailyReward"));
    // Nothing was taken, so two days are still claimed and the panel must offer day 3 again, not
    // day 4.
    Restart();
    StartGame();
    ASSERT_TRUE(Shown("DailyReward"));
    EXPECT_EQ(Label("DailyReward/Card/Day"), "Day 3 of 7");
}

// No loss is reported while the offer is up; a decline loses the level once.
TEST_F(RewardPanelsTest, TheContinueComesBeforeTheLossAndEachCostsMore) {
    StartGame();
    // Enough for both offers: 70 - 20 leaves 50, which still covers the second price of 40. With
    // less than 60 the second offer would not be affordable.
    Wallet::Set(70);
    RunOutOfMoves();
    engine->RunSeconds(LevelController::failDelay + 0.3);
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_FALSE(GameC::Instance->LevelEnded());
    EXPECT_EQ(Count("Fail"), 0);
    EXPECT_FALSE(Shown("LoseScreen"));
    EXPECT_EQ(Label("Continue/Card/Take/Price"), "20");
    engine->RunSeconds(3.0);  // the offer waits for the player
    EXPECT_EQ(Count("Fail"), 0);

    Tap("Continue/Card/Take");
    engine->RunSeconds(0.5);
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_EQ(Wallet::Coins(), 50);
    LevelController* level = LevelController::Instance.Get();
    EXPECT_EQ(level->moveAmount, LevelController::ContinueMoves);
    // The text is a literal, so a change to ContinueMoves has to be made here too.
    EXPECT_EQ(level->movesText->text, "3");

    RunOutOfMoves();
    engine->RunSeconds(LevelController::failDelay + 0.3);
    ASSERT_TRUE(Shown("Continue"));
    EXPECT_EQ(Label("Continue/Card/Take/Price"), "40");
    EXPECT_EQ(Count("Fail"), 0);
    Tap("Continue/Card/Decline");
    engine->RunSeconds(0.5);
    EXPECT_TRUE(GameC::Instance->LevelEnded());
    EXPECT_TRUE(Shown("LoseScreen"));
    EXPECT_EQ(Count("Fail"), 1);
    // Declining costs nothing: the 50 coins left after the first continue are still there.
    EXPECT_EQ(Wallet::Coins(), 50);
    engine->RunSeconds(3.0);
    EXPECT_EQ(Count("Fail"), 1);
}

TEST_F(RewardPanelsTest, AContinuedLevelThenWonIsOneWinAndShortCoinsLoseAtOnce) {
    StartGame();
    // Exactly the first price, to show that a balance equal to the price is enough and ends at 0.
    Wallet::Set(LevelController::ContinuePriceFor(0));
    RunOutOfMoves();
    engine->RunSeconds(LevelController::failDelay + 0.3);
    Tap("Continue/Card/Take");
    EXPECT_EQ(Wallet::Coins(), 0);
    LevelController* level = LevelController::Instance.Get();
    level->CatchToyMove();
    // Leaves a single goal toy, so the one ToyCount call below finishes the level whatever its
    // table asked for.
    level->toysAmount = 1;
    level->ToyCount(false);  // the last goal toy through the chute
    // Waits beyond failDelay, so a loss left over from the earlier empty move count would have
    // appeared by now.
    engine->RunSeconds(LevelController::failDelay + 1.0);
    EXPECT_TRUE(Shown("WinScreen"));
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_EQ(Count("Complete"), 1);
    EXPECT_EQ(Count("Fail"), 0);
    EXPECT_EQ(GameC::Instance->LastReward().stars, 1) << "every move of the table was used";

    Tap("WinScreen/Card/Next");
    // Instance is tested first because there may be no level while the next one loads.
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance && !GameC::Instance->LevelEnded(); }, 5));
    engine->RunSeconds(0.5);
    // One coin short of the price: with a first price of 20 this is 19, so the loss comes without
    // an offer.
    Wallet::Set(LevelController::ContinuePriceFor(0) - 1);
    RunOutOfMoves();
    engine->RunSeconds(LevelController::failDelay + 0.3);
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_TRUE(GameC::Instance->LevelEnded());
    // The continued level logged no "Fail", so the single one counted here belongs to this second
    // level.
    EXPECT_EQ(Count("Fail"), 1);
    EXPECT_EQ(Wallet::Coins(), LevelController::ContinuePriceFor(0) - 1);
}

// The crane game's chute fills the album; the set it completes pays once,
// and neither a second toy of the kind nor a restart pays it again.
TEST_F(RewardPanelsTest, AFullSetPaysItsDiamondsOnceAcrossRestarts) {
    StartGame();
    const std::vector<AlbumSet> sets = Album::Sets();
    ASSERT_FALSE(sets.empty());
    const AlbumSet& set = sets.front();
    ASSERT_GE(set.kinds.size(), 2u);
    auto& album = SLS::Data().Game.Album;
    // Stores every kind but the last, so with three kinds the first two go in. The list is edited
    // directly, and the catch below is left to complete the set.
    for (size_t i = 0; i + 1 < set.kinds.size(); ++i) album.InPlace().push_back(set.kinds[i]);
    SLS::Save();
    // No set may be full beforehand, or the diamond count below could include another set's
    // payment.
    for (const AlbumSet& other : sets) ASSERT_FALSE(Album::Complete(other, album.Value())) << other.pit;
    const int diamonds = SLS::Data().Game.Diamonds.Value();
    LevelController* level = LevelController::Instance.Get();
    // The toy arrives under its object name with the "(Clone)" suffix, while the album is asked
    // for the bare kind.
    level->ToyCatched(set.kinds.back() + "(Clone)");
    EXPECT_TRUE(Album::Caught(set.kinds.back()));
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), diamonds + Album::SetDiamonds);
    level->ToyCatched(set.kinds.back() + "(Clone)");
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), diamonds + Album::SetDiamonds);

    Restart();
    StartGame();
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), diamonds + Album::SetDiamonds);
    // The paid list must hold this one pit exactly once, even though its last toy was caught
    // twice.
    EXPECT_EQ(SLS::Data().Game.AlbumSetsPaid.Value(), std::vector<std::string>{set.pit});
    Tap("HUD/AlbumButton");
    engine->RunSeconds(0.5);
    ASSERT_TRUE(Shown("Album"));
    const AlbumFill fill = Album::Fill();
    // The expected text is built from the album's own totals, so adding toys or sets does not
    // break it.
    EXPECT_EQ(Label("Album/Card/Summary"), std::to_string(fill.toys) + " of " + std::to_string(fill.toysTotal) +
                                                " toys, " + std::to_string(fill.sets) + " of " +
                                                std::to_string(fill.setsTotal) + " sets");
    EXPECT_EQ(Label("Album/Card/Rows/" + set.pit + "/State"), "Complete!");
    // The second row is checked only if there is a second set and it is not full, since only an
    // unfinished set promises diamonds.
    if (sets.size() > 1 && !Album::Complete(sets[1], SLS::Data().Game.Album.Value()))
        EXPECT_EQ(Label("Album/Card/Rows/" + sets[1].pit + "/State"), "+" + std::to_string(Album::SetDiamonds) + " diamonds");
    Tap("Album/Card/Close");
    engine->RunSeconds(0.5);
    EXPECT_FALSE(Shown("Album"));
}

// A prize from the claw machine's chute goes into the album too; the set it
// completes is paid, once, by the time the game is back.
TEST_F(RewardPanelsTest, TheClawMachinesPrizesFillTheAlbumToo) {
    StartGame();
    const std::vector<AlbumSet> sets = Album::Sets();
    ASSERT_FALSE(sets.empty());
    const AlbumSet& set = sets.back();
    for (size_t i = 0; i + 1 < set.kinds.size(); ++i) SLS::Data().Game.Album.InPlace().push_back(set.kinds[i]);
    const int diamonds = SLS::Data().Game.Diamonds.Value();

    ASSERT_TRUE(SceneManager::LoadSceneNow(1).empty());
    engine->RunFrames(2);
    auto* catcher = engine->FindObjectOfType<clawmachine::PrizeCatcher_ClawMachine>();
    ASSERT_NE(catcher, nullptr);
    GameObject* prize = GameObject::Create(set.kinds.back() + "(Clone)");
    prize->AddComponent<clawmachine::Item_ClawMachine>()->value = 1;
    // The prize is made by hand and passed straight to the trigger handler, so the check does not
    // depend on the claw or on physics.
    catcher->OnTriggerEnter(prize->AddComponent<SphereCollider>());
    EXPECT_TRUE(Album::Caught(set.kinds.back()));

    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(RunUntil([] { return LevelController::Instance.Get() != nullptr; }, 5.0));
    // The payment is checked only once a level exists again; in the machine's scene only the catch
    // itself was checked.
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), diamonds + Album::SetDiamonds);
    Restart();
    StartGame();
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), diamonds + Album::SetDiamonds);
}

TEST_F(RewardPanelsTest, TheGoldenClawIsBoughtFromTheHudAndWaitsOverARestart) {
    StartGame();
    Tap("HUD/Booster");  // no diamonds: nothing bought
    EXPECT_FALSE(GoldenClaw::Armed());
    // One more than the price, so the single diamond left shows that the price was taken exactly
    // once.
    SLS::Data().Game.Diamonds.SetValue(GoldenClaw::Price + 1);
    // Gives the HUD a frame to show the new state before its label is read.
    engine->RunFrames(1);
    EXPECT_EQ(Label("HUD/Booster/Price/Label"), std::to_string(GoldenClaw::Price));
    Tap("HUD/Booster");
    EXPECT_TRUE(GoldenClaw::Armed());
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 1);
    engine->RunFrames(1);
    EXPECT_EQ(Label("HUD/Booster/Price/Label"), "ON");

    Restart();
    StartGame();
    EXPECT_TRUE(GoldenClaw::Armed());
    EXPECT_EQ(Label("HUD/Booster/Price/Label"), "ON");
    // The claw is already armed, so another tap must not spend the remaining diamond.
    Tap("HUD/Booster");
    EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 1);
}

}  // namespace

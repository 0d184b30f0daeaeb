/*
 * Pins the reward rules in three layers: plain arithmetic on moves, stars and balances, the wallet
 * working on the live save data, and the JSON reader that refuses reward values out of range. The
 * arithmetic and reader tests need no engine. The WalletTest ones set up a save system first,
 * because Wallet keeps its coins and its wait in the document reached through SLS. Their save
 * delay is zero, so a change is in the stored text when the call returns and can be checked
 * without running a frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/core/LevelRewards.h"
#include "game/core/PlayClock.h"
#include "game/core/SLS.h"
#include "game/core/SaveDocumentJson.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/Wallet.h"

using namespace engine;

namespace {

// A won level never scores below one star: with no moves used, no total, or more used than the
// total, the result falls back to one, not to zero.
TEST(LevelRewardsTest, StarsFollowTheShareOfMovesLeft) {
    struct Case {
        int total, used, stars;
    };
    const std::vector<Case> cases = {
        {6, 1, 3}, {6, 3, 3},   // half or more left
        {6, 4, 2}, {6, 5, 2},   // some left
        {6, 6, 1},              // won on the last move
        {7, 3, 3}, {7, 4, 2},   // 4 of 7 left is more than half, 3 of 7 is not
        {10, 5, 3}, {10, 9, 2}, {10, 10, 1},
        {6, 0, 1},              // a win without a catch earns the least
        {0, 0, 1}, {6, 8, 1},   // no moves known, or more used than there were
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelRewards::Stars(c.total, c.used), c.stars) << c.used << " of " << c.total;
}

TEST(LevelRewardsTest, WinBonusAndDiamondsGrowWithStars) {
    struct Case {
        int stars, bonus, diamonds;
    };
    // Star counts outside 0 to 3 are clamped, so four pays like three and minus one like zero.
    const std::vector<Case> cases = {{0, 0, 0}, {1, 2, 0}, {2, 6, 0}, {3, 10, 1}, {4, 10, 1}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelRewards::WinBonus(c.stars), c.bonus) << c.stars;
        EXPECT_EQ(LevelRewards::Diamonds(c.stars), c.diamonds) << c.stars;
    }
    // The line the balancing tools quote: three goal toys and two stars pay 12.
    const LevelReward r = LevelRewards::ForWin(6, 4);
    // Four of six moves used leaves two, under half, so two stars and a bonus of 6. The other 6 of
    // the 12 come from three toys, which fixes CoinsPerGoalToy at 2.
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(3 * LevelRewards::CoinsPerGoalToy + r.bonusCoins, 12);
    const LevelReward none = LevelRewards::ForWin(6, 0);  // no catch made
    // One star normally pays a bonus of 2, yet this win pays none. ForWin therefore has to look at
    // the moves used and cannot derive the bonus from the stars alone.
    EXPECT_EQ(none.stars, 1);
    EXPECT_EQ(none.bonusCoins, 0);
    EXPECT_EQ(none.diamonds, 0);
    EXPECT_EQ(LevelRewards::ForWin(6, 1).diamonds, 1);
}

TEST(LevelRewardsTest, AReplayOnlyRaisesTheStoredStars) {
    struct Case {
        std::vector<int> stored;
        int level, stars;
        std::vector<int> after;
    };
    // A level past the end grows the list with zeros up to it, so level 3 on an empty list gives
    // four entries. A negative level changes nothing.
    const std::vector<Case> cases = {
        {{}, 0, 2, {2}},
        {{}, 3, 1, {0, 0, 0, 1}},
        {{1, 3}, 1, 2, {1, 3}},  // lower: kept
        {{1, 3}, 0, 3, {3, 3}},
        {{2}, 0, 2, {2}},
        {{2}, 0, 7, {3}},  // never beyond three
        {{2}, -1, 3, {2}},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelRewards::Raised(c.stored, c.level, c.stars), c.after);
    // Reading clamps as well: a stored 9 counts as three stars, a stored -2 as none, and a level
    // without an entry as none.
    EXPECT_EQ(LevelRewards::BestStars({3, 9, -2}, 1), 3);
    EXPECT_EQ(LevelRewards::BestStars({3, 9, -2}, 2), 0);
    EXPECT_EQ(LevelRewards::BestStars({3}, 5), 0);
}

TEST(WalletSumTest, ABalanceStaysBetweenZeroAndTheLargestInt) {
    const int top = std::numeric_limits<int>::max();
    EXPECT_EQ(Wallet::Sum(5, -3), 2);
    EXPECT_EQ(Wallet::Sum(5, -9), 0);
    EXPECT_EQ(Wallet::Sum(-4, 1), 1);  // a negative balance counts as empty
    // Adding 10 to the largest int would overflow, which is undefined behaviour for a signed type,
    // so the sum has to be limited before or outside int arithmetic.
    EXPECT_EQ(Wallet::Sum(top, 10), top);
    EXPECT_EQ(Wallet::Sum(0, std::numeric_limits<int>::min()), 0);
}

class WalletTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("SaveLoadSystem");
        // Restart drops this component, so a test that goes through it has to create a save system
        // again and set the delay again if it needs one.
        go->AddComponent<SaveLoadSystem>()->saveDelay = 0;
    }
};

TEST_F(WalletTest, SpendingNeverTakesTheWalletBelowZero) {
    Wallet::Set(2);
    // TrySpend is all or nothing: asked for 2 with one coin left, it refuses and leaves that coin.
    // Add with a negative amount takes what there is and stops at zero.
    EXPECT_TRUE(Wallet::TrySpend(1));
    EXPECT_FALSE(Wallet::TrySpend(2));
    EXPECT_EQ(Wallet::Coins(), 1);
    EXPECT_EQ(Wallet::Add(-50), 0);
    Wallet::Set(-7);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 0);
    EXPECT_NE(Prefs::GetString("Data").find(R"("Coins":{"Value":0})"), std::string::npos);
}

// Free coins come to an empty wallet once, then not again before an hour of
// play has been counted off, whether the wallet is empty again or not.
TEST_F(WalletTest, TheFreeCoinsCannotRepeatWithinTheirHour) {
    EXPECT_TRUE(Wallet::FreeCoinsOffered());
    ASSERT_TRUE(Wallet::TakeFreeCoins());
    EXPECT_EQ(Wallet::Coins(), Wallet::FreeCoins);
    EXPECT_FALSE(Wallet::TakeFreeCoins());  // not empty
    // Emptying the wallet removes the first reason for a refusal, so from here on the wait alone
    // decides.
    Wallet::Set(0);
    EXPECT_FALSE(Wallet::FreeCoinsOffered());
    EXPECT_FALSE(Wallet::TakeFreeCoins());
    EXPECT_EQ(Wallet::Coins(), 0);
    Wallet::CountPlayTime(Wallet::FreeCoinsEverySeconds - 1);
    EXPECT_FALSE(Wallet::TakeFreeCoins());
    // The wait is stored: a new run does not reset it.
    engine->Frame();
    Restart();
    GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>();
    EXPECT_EQ(SLS::Data().Game.FreeCoinsWait.Value(), 1);
    EXPECT_FALSE(Wallet::TakeFreeCoins());
    Wallet::CountPlayTime(1);
    EXPECT_TRUE(Wallet::TakeFreeCoins());
}

TEST_F(WalletTest, ThePlayClockCountsTheWaitDownByTheMinute) {
    ASSERT_TRUE(Wallet::TakeFreeCoins());
    SaveLoadSystem::Instance->gameObject->AddComponent<PlayClock>();
    GameObject::Create("Second")->AddComponent<PlayClock>();  // not beside the save system: does not count
    // At 59 seconds no full minute has passed and nothing is taken off; at 61 exactly one step of
    // 60 is. Both checks keep a second away from the boundary, so frame rounding cannot decide
    // them.
    engine->RunSeconds(59);
    EXPECT_EQ(SLS::Data().Game.FreeCoinsWait.Value(), Wallet::FreeCoinsEverySeconds);
    engine->RunSeconds(2);
    EXPECT_EQ(SLS::Data().Game.FreeCoinsWait.Value(), Wallet::FreeCoinsEverySeconds - 60);
}

// A stored purse, star record, won mark or wait that the game never writes
// keeps its fresh value, like a member of the wrong type.
TEST(SaveDocumentRewardsTest, OutOfRangeRewardMembersFallBackToTheirFreshValues) {
    struct Case {
        std::string game;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {R"("Coins":{"Value":-5})", "Game.Coins"},
        {R"("Coins":{"Value":"lots"})", "Game.Coins"},
        {R"("Diamonds":{"Value":-1})", "Game.Diamonds"},
        {R"("Stars":{"Value":[1,4]})", "Game.Stars"},
        {R"("Stars":{"Value":[1,-1]})", "Game.Stars"},
        {R"("Stars":{"Value":3})", "Game.Stars"},
        {R"("WonLevel":{"Value":-2})", "Game.WonLevel"},
        {R"("WonLevel":{"Value":true})", "Game.WonLevel"},
        {R"("FreeCoinsWait":{"Value":-1})", "Game.FreeCoinsWait"},
        {R"("FreeCoinsWait":{"Value":99999})", "Game.FreeCoinsWait"},
    };
    for (const Case& c : cases) {
        SaveLoadData d;
        std::vector<std::string> problems;
        // Level comes first with a good value, so a refused member must give Partly and leave
        // Level at 2. The two braces close the group and the document.
        const auto result = SaveDocumentJson::Read(R"({"Game":{"Level":{"Value":2},)" + c.game + "}}", d, problems);
        EXPECT_EQ(result, SaveDocumentJson::ReadResult::Partly) << c.game;
        ASSERT_EQ(problems.size(), 1u) << c.game;
        // With a start position of 0, rfind can match only at the beginning, so the message must
        // open with the path of the member.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        EXPECT_EQ(d.Game.Level.Value(), 2) << "the other members are read";
        EXPECT_EQ(d.Game.Coins.Value(), 0);
        EXPECT_EQ(d.Game.Diamonds.Value(), 0);
        EXPECT_TRUE(d.Game.Stars.Value().empty());
        EXPECT_EQ(d.Game.WonLevel.Value(), -1);
        EXPECT_EQ(d.Game.FreeCoinsWait.Value(), 0);
    }
    // Values inside the limits load without a problem: a zero between rated levels is allowed, and
    // a wait of 3600 passes where 99999 was refused.
    SaveLoadData d;
    std::vector<std::string> problems;
    EXPECT_EQ(SaveDocumentJson::Read(
                  R"({"Game":{"Coins":{"Value":40},"Stars":{"Value":[3,0,2]},"WonLevel":{"Value":4},"FreeCoinsWait":{"Value":3600}}})",
                  d, problems),
              SaveDocumentJson::ReadResult::Read);
    EXPECT_EQ(d.Game.Coins.Value(), 40);
    EXPECT_EQ(d.Game.Stars.Value(), (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(d.Game.WonLevel.Value(), 4);
    EXPECT_EQ(d.Game.FreeCoinsWait.Value(), 3600);
}

TEST_F(WalletTest, ANegativeStoredWalletIsKeptAsCorruptAndNeverWrittenBack) {
    const std::string bad = R"({"Game":{"Level":{"Value":1},"Coins":{"Value":-30}}})";
    Prefs::SetString("Data", bad);
    Restart();
    GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>()->saveDelay = 0;
    // The whole text is set aside though only Coins was refused. Level is still read, and the
    // balance restarts from 0, so adding 3 stores 3 and not -27.
    EXPECT_EQ(Prefs::GetString(SaveLoadSystem::CorruptKey), bad);
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    Wallet::Add(3);
    EXPECT_NE(Prefs::GetString("Data").find(R"("Coins":{"Value":3})"), std::string::npos);
}

}  // namespace

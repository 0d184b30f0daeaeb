#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/claw/ClawController.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"
#include "game/level/LevelController.h"
#include "game/level/TextFileRead.h"

using namespace engine;

namespace {

class AutoplayBotTest : public testing_support::EngineTest {
protected:
    // The scene must be loaded before the bot's object is created in it. A levels value of 1 ends
    // the run after one level; with 0 the first test goes on into a third start.
    AutoplayBot* StartBot(int levels) {
        auto errors = SceneManager::LoadSceneNow(0);
        EXPECT_TRUE(errors.empty());
        auto* bot = GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
        bot->levelsToPlay = levels;
        bot->output = [this](const std::string& line) { lines.push_back(line); };
        return bot;
    }
    // Frames until the condition holds; false when the game-time budget runs out.
    template <class F> bool RunUntil(F done, float seconds) {
        // Seconds become a cap on frames at 60 a second, so 3 means at most 180. The condition is
        // asked once more after the loop, so one met by the last frame still counts.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine->Frame();
        return done();
    }
    // Between two levels the controller may be gone, so it is tested before its moves are read.
    static bool InPlay() {
        LevelController* level = LevelController::Instance.Get();
        return level && GameC::Instance && !GameC::Instance->LevelEnded() && level->moveAmount > 0;
    }
    std::vector<std::string> lines;
};

// The result screen's button: replay after a loss, the next level after a
// win; each time the new level's controller is the one in use.
TEST_F(AutoplayBotTest, ReplaysALostLevelAndGoesOnAfterAWin) {
    AutoplayBot* bot = StartBot(0);
    int starts = 0;
    engine->Frame();
    GameC::Instance->OnLevelStart.Subscribe([&starts](int) { ++starts; });
    ASSERT_TRUE(RunUntil([&] { return InPlay() && starts == 1; }, 3));
    // A Ref turns false once its object is destroyed, which is how the replay is told apart from
    // the old controller.
    Ref<LevelController> first = LevelController::Instance.Get();
    GameC::Instance->LevelEnd(false);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && starts == 2; }, 5));
    EXPECT_FALSE(first) << "the replay runs on a new level controller";
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 is a starts-with test; the counts after the prefix are left open.
    EXPECT_EQ(lines[0].rfind("level 1: lost, ", 0), 0u) << lines[0];
    // The stored level counts from zero: it stays 0 after the loss and becomes 1 after the win,
    // while the report says "level 1" both times.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);

    Ref<LevelController> replay = LevelController::Instance.Get();
    EXPECT_EQ(replay->moveAmount, TextFileRead::Instance->levelsInfo[0].moves);
    GameC::Instance->LevelEnd(true);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && starts == 3; }, 5));
    EXPECT_FALSE(replay);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("level 1: won, ", 0), 0u) << lines[1];
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    EXPECT_EQ(bot->report.levels.size(), 2u);
}

// An empty pit: the bot still spends its moves, every cycle ends, and the
// level ends lost instead of the bot waiting for ever.
TEST_F(AutoplayBotTest, SpendsItsMovesWhenNothingIsInReach) {
    AutoplayBot* bot = StartBot(1);
    ASSERT_TRUE(RunUntil(InPlay, 3));
    ASSERT_TRUE(RunUntil([] { return GameObject::FindGameObjectsWithTag("Toy").size() == 5; }, 3));
    for (GameObject* toy : GameObject::FindGameObjectsWithTag("Toy")) Object::Destroy(toy);
    ASSERT_TRUE(RunUntil([&] { return bot->Finished(); }, 120));
    EXPECT_TRUE(engine->QuitRequested());
    const int moves = TextFileRead::Instance->levelsInfo[0].moves;
    const std::string m = std::to_string(moves);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "level 1: lost, " + m + " of " + m + " moves used, 0 catches held, 0 stars, +0 coins (coins 0)");
    EXPECT_EQ(lines[1], "1 levels: 0 won, 1 lost; catch success 0%");
    EXPECT_EQ(lines[2], "level 1: 1 played, 0 won; catch success 0%; 0 toys stuck in the chute");
    EXPECT_EQ(lines[3].rfind("album: 0 of ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "economy: coins 0 earned, 0 spent; diamonds 0 earned, 0 spent; 0 continues, 0 golden claws; "
                        "first set complete not yet");
    EXPECT_EQ(bot->report.catches, moves);
    EXPECT_EQ(bot->report.unfinishedCycles, 0);
}

}  // namespace

// With a wallet to pay, the bot buys a golden claw for the last move and a
// continue when the moves run out; told to play on the level's own moves, it
// declines the offer and the level ends lost with nothing spent.
TEST_F(AutoplayBotTest, BoostsAreBoughtOnlyWhenTheBotMayUseThem) {
    for (bool boosts : {false, true}) {  // the loss first: it leaves level 1 to play again
        SCOPED_TRACE(boosts ? "with boosts" : "without boosts");
        lines.clear();
        AutoplayBot* bot = StartBot(1);
        bot->useBoosts = boosts;
        Wallet::Set(100);
        Wallet::AddDiamonds(10 - SLS::Data().Game.Diamonds.Value());
        ASSERT_TRUE(RunUntil(InPlay, 3));
        LevelController::Instance->moveAmount = 1;  // one catch cannot bring in the level's two goal toys
        ASSERT_TRUE(RunUntil([&] { return bot->Finished(); }, 240));

        auto said = [this](const std::string& what) {
            for (const std::string& line : lines)
                if (line.find(what) != std::string::npos) return true;
            return false;
        };
        EXPECT_EQ(said("golden claw for the last move"), boosts);
        EXPECT_EQ(said("continued with +3 moves for 20 coins"), boosts);
        if (!boosts) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].rfind("level 1: lost, ", 0), 0u) << lines[0];
            EXPECT_GE(Wallet::Coins(), 100);
            EXPECT_EQ(SLS::Data().Game.Diamonds.Value(), 10);
        }
        Restart();
    }
}

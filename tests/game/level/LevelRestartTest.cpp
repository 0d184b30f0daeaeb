#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "engine/content/ContentSystem.h"
#include "game/claw/ClawController.h"
#include "game/claw/CollectorController.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LevelsController.h"
#include "game/core/PrefabLevelsProvider.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

// The crane level of the fixtures, restarted at every frame of its life and
// of a catch cycle: whatever the old level was doing, the new one starts
// with its own moves and goal toys, and nothing of the old one reaches it.
class LevelRestartTest : public LevelPlayTest {
protected:
    static constexpr int settleFrames = 45;  // the spawner has placed every toy

    void Build(int storedLevel) {
        StartGame(storedLevel, true, false);
        GameObject* go = GameObject::Create("LevelsController");
        provider = go->AddComponent<PrefabLevelsProvider>();
        provider->levels = {Engine::Current().System<ContentSystem>().LoadTemplate("Levels/CraneLevel")};
        go->AddComponent<LevelsController>();
        engine->RunFrames(3);
        ASSERT_TRUE(LevelController::Instance);
    }
    LevelController* Level() { return LevelController::Instance.Get(); }
    ClawController* Claw() { return Level()->GetComponentInChildren<ClawController>(); }

    // Restarts now, and reports what the new level holds once it has settled
    // and any lose check of the old one would have fired.
    void RestartAndCheck(int goals, int moves, int toysPlaced, int watchFrames, const std::string& when) {
        SCOPED_TRACE(when);
        game->RestartLevel();
        LevelController* fresh = Level();
        int raised = 0, cycleEnds = 0;
        fresh->OnClawRaised.Subscribe([&raised] { ++raised; });
        fresh->OnCatchToyEnd.Subscribe([&cycleEnds] { ++cycleEnds; });
        const size_t endsBefore = ends.size();
        engine->RunFrames(watchFrames);
        ASSERT_EQ(Level(), fresh);
        EXPECT_EQ(fresh->toysAmount, goals);
        EXPECT_EQ(fresh->moveAmount, moves);
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(cycleEnds, 0);
        EXPECT_EQ(ends.size(), endsBefore) << "the old level ended the new one";
        EXPECT_FALSE(game->LevelEnded());
        int toys = 0;
        for (Transform* c : fresh->transform->Children()) toys += c->gameObject->CompareTag("Toy");
        EXPECT_EQ(toys, toysPlaced);
    }

    PrefabLevelsProvider* provider = nullptr;
};

TEST_F(LevelRestartTest, ARestartInAnyFrameOfARunningLevelLeavesTheNewLevelsCountsRight) {
    Build(0);  // 3 moves; ToyA x3 goal, ToyB x2
    for (int k = 0; k <= settleFrames; ++k) {
        game->RestartLevel();
        engine->RunFrames(k);
        RestartAndCheck(3, 3, 5, settleFrames, "frame " + std::to_string(k) + " of the level");
    }
}

TEST_F(LevelRestartTest, ARestartInAnyFrameOfACatchCycleLeavesTheNewLevelsCountsRight) {
    Build(1);  // 0 moves, so every cycle's end starts the lose check; ToyA x3 and ToyC x2 goals, ToyB x4
    // How long one cycle runs, and when its lose check ends the level.
    engine->RunFrames(settleFrames);
    Claw()->CatchToy();
    int cycle = 0;
    while (Claw()->IsCatching() && cycle < 60 * 30) {
        engine->Frame();
        ++cycle;
    }
    ASSERT_FALSE(Claw()->IsCatching());
    const int loseCheck = static_cast<int>(LevelController::failDelay * 60) + 2;
    for (int k = 0; k <= cycle + loseCheck; ++k) {
        game->RestartLevel();
        engine->RunFrames(settleFrames);
        Claw()->CatchToy();
        ASSERT_TRUE(Claw()->IsCatching());
        engine->RunFrames(k);
        RestartAndCheck(5, 0, 9, settleFrames + loseCheck, "frame " + std::to_string(k) + " of the cycle");
        if (HasFailure()) break;
    }
}

// A toy resting in the chute when the level is replaced: the old chute and
// its toys are switched off together, so the toy never "leaves" the chute
// and counts nothing for the level that follows.
TEST_F(LevelRestartTest, ARestartWithAToyRestingInTheChuteCountsNothingForTheNewLevel) {
    Build(0);
    engine->RunFrames(settleFrames);
    auto* chute = Level()->GetComponentInChildren<CollectorController>();
    ASSERT_TRUE(chute);
    GameObject* toy = nullptr;
    for (Transform* c : Level()->transform->Children())
        if (c->gameObject->CompareTag("Toy")) toy = c->gameObject;
    ASSERT_TRUE(toy);
    auto* body = toy->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    body->SetKinematic(true);
    body->SetPosition(chute->transform->Position());
    engine->RunFrames(3);
    ASSERT_EQ(chute->ToysInside().size(), 1u);
    RestartAndCheck(3, 3, 5, settleFrames, "a toy in the old chute");
}

// A stored level that the table has no row for (it yielded fewer rows than
// the game's level count) is brought back into the rows actually read.
TEST_F(LevelRestartTest, AStoredLevelBeyondTheRowsReadIsBroughtIntoRange) {
    Build(0);
    table->levelsInfo.resize(4);  // a table that stopped at its fifth level line
    SLS::Data().Game.Level.SetValue(5);  // within the 7 levels, beyond the 4 rows
    game->RestartLevel();
    engine->RunFrames(70);  // nine toys placed
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    EXPECT_EQ(Level()->moveAmount, 0);  // the second row's moves, read without an error
    EXPECT_EQ(Level()->toysAmount, 5);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    // Going on from the last row read wraps to the first.
    SLS::Data().Game.Level.SetValue(3);
    game->LevelEnd(true);
    game->NextLevel();
    engine->RunFrames(settleFrames);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
    EXPECT_EQ(Level()->moveAmount, 3);
}

}  // namespace

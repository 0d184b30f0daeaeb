#include <algorithm>

#include "TestHarness.h"
#include "engine/animation/Animation.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Autoplay_ClawMachine.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PlayClock.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/services/FirebaseInit.h"

using namespace engine;
using clawmachine::Autoplay_ClawMachine;
using clawmachine::Manager_ClawMovement;

namespace {

class MachineSceneTest : public testing_support::EngineTest {
protected:
    int MachineIndex() {
        auto& list = engine->System<ContentSystem>().BuildScenes();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].find("ClawMachine.scene.json") != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    Manager_ClawMovement* Load() {
        const int index = MachineIndex();
        EXPECT_GT(index, 0) << "the machine follows the main scene in the build list";
        auto errors = SceneManager::LoadSceneNow(index);
        for (auto& e : errors) ADD_FAILURE() << e.Message();
        return engine->FindObjectOfType<Manager_ClawMovement>();
    }
};

// The shipped cabinet holds what the machine's code expects of it.
TEST_F(MachineSceneTest, SceneHoldsTheMachine) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    engine->Frame();
    ASSERT_TRUE(m->clawHeadAnimation);
    for (const char* clip : {"Claw_Open_New", "Claw_Open_Weak", "Claw_Close_From_Weak"})
        EXPECT_NE(m->clawHeadAnimation->GetState(clip), nullptr) << clip;
    EXPECT_NE(GameObject::FindWithTag("WallSensor"), nullptr);
    EXPECT_FALSE(GameObject::FindGameObjectsWithTag("InsideWall").empty());
    EXPECT_GE(engine->FindObjectsOfType<clawmachine::Item_ClawMachine>().size(), 8u);
    EXPECT_LT(m->boundaryX_Left, m->boundaryX_Right);
    EXPECT_LT(m->boundaryZ_Forward, m->boundaryZ_Back);
    EXPECT_GT(m->clawHomePosition.y, m->LimitY);
    EXPECT_FALSE(m->UI_OutOfCoinsPopup->ActiveSelf());
    EXPECT_EQ(m->coinsTextLabel->text, std::to_string(m->playerCoins));
    for (auto& entry : log->Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
}

// The bot plays the real cabinet: prizes reach the chute and the coins add up.
TEST_F(MachineSceneTest, AutoplayWinsPrizesAndTheCoinsAddUp) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    engine->Frame();
    m->playerCoins = 10;  // into the wallet
    const int start = m->playerCoins;
    const size_t prizes = engine->FindObjectsOfType<clawmachine::Item_ClawMachine>().size();
    ASSERT_TRUE(Autoplay_ClawMachine::AttachIfMachine(4));
    auto* bot = engine->FindObjectOfType<Autoplay_ClawMachine>();
    bot->quitWhenDone = false;
    testing::internal::CaptureStdout();
    while (!bot->finished && engine->GetTime().time < 200) engine->Frame();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(bot->finished);
    EXPECT_EQ(bot->playsDone, 4);
    EXPECT_GE(bot->prizesWon, 1);
    const int spent = m->freePlay ? 0 : 4;
    EXPECT_EQ(m->playerCoins, start - spent + bot->coinsWon);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), m->playerCoins) << "the machine's coins are the wallet";
    engine->RunSeconds(5);  // prizes paid out are replaced
    EXPECT_EQ(engine->FindObjectsOfType<clawmachine::Item_ClawMachine>().size(), prizes);
    EXPECT_NE(out.find("play 1: +"), std::string::npos) << out;
    EXPECT_NE(out.find(Autoplay_ClawMachine::SummaryLine(4, bot->prizesWon, bot->coinsWon)), std::string::npos) << out;
}

// Out of coins, the bot tops up through the panel and plays on.
TEST_F(MachineSceneTest, AutoplayTopsUpWhenOutOfCoins) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    m->freePlay = false;
    m->playerCoins = 0;
    ASSERT_TRUE(Autoplay_ClawMachine::AttachIfMachine(2));
    auto* bot = engine->FindObjectOfType<Autoplay_ClawMachine>();
    bot->quitWhenDone = false;
    bot->printLines = false;
    while (!bot->finished && engine->GetTime().time < 100) engine->Frame();
    ASSERT_TRUE(bot->finished);
    EXPECT_EQ(bot->playsDone, 2);
    EXPECT_FALSE(m->UI_OutOfCoinsPopup->ActiveSelf());
    EXPECT_EQ(m->playerCoins, 10 - 2 + bot->coinsWon);
}

// The machine's back button loads the main scene in its place.
TEST_F(MachineSceneTest, BackButtonReturnsToTheGame) {
    ASSERT_NE(Load(), nullptr);
    engine->Frame();
    Object* back = nullptr;
    for (auto* c : engine->FindObjectsOfType<Component>())
        if (c->TypeName() == "SceneSwitch_ClawMachine") back = c;
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(InvokeCommand(static_cast<Component*>(back), "UI_SwitchScene"));
    engine->RunFrames(5);
    EXPECT_EQ(engine->FindObjectOfType<Manager_ClawMovement>(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 0);
}

// The save system, the play clock and the analytics start-up are one each for
// the whole run, however often the player goes between the game and the machine.
TEST_F(MachineSceneTest, ThreeTripsBetweenTheScenesKeepOneSaveSystemClockAndStartUp) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    engine->RunFrames(3);
    SaveLoadSystem* save = SaveLoadSystem::Instance.Get();
    ASSERT_NE(save, nullptr);
    PlayClock* clock = save->GetComponent<PlayClock>();
    ASSERT_NE(clock, nullptr);
    SLS::Data().Game.Coins.SetValue(41);  // written at once
    SLS::Data().Game.Coins.SetValue(42);  // waits in the cooldown: only in the live document
    for (int trip = 0; trip < 3; ++trip) {
        ASSERT_NE(Load(), nullptr);
        engine->RunFrames(3);
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        engine->RunFrames(3);
    }
    EXPECT_EQ(engine->FindObjectsOfType<SaveLoadSystem>(true), std::vector<SaveLoadSystem*>{save});
    EXPECT_EQ(engine->FindObjectsOfType<PlayClock>(true), std::vector<PlayClock*>{clock});
    const auto startUps = engine->FindObjectsOfType<FirebaseInit>(true);
    ASSERT_EQ(startUps.size(), 1u);
    startUps[0]->WaitForDependencyCheck();
    int checks = 0;
    for (auto& entry : log->Entries()) checks += entry.message == "Firebase...";
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 42);
    engine->RunSeconds(1.5);
    EXPECT_NE(Prefs::GetString("Data").find(R"("Coins":{"Value":42})"), std::string::npos) << Prefs::GetString("Data");
}

}  // namespace

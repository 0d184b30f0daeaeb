/*
 * Runs the shipped scenes end to end: the cabinet's contents, the autoplay bot's wins and coins,
 * switching between the main scene and the machine, equal results at different frame rates, and
 * the services that survive scene changes. Most tests load the machine through the fixture, attach
 * the bot and step frames until it has finished or a limit in engine time is reached, then compare
 * the bot's counters with the wallet and the scene. Attaching the bot comes after loading, because
 * it needs a machine to play.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "TestHarness.h"
#include "engine/animation/Animation.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/Autoplay_ClawMachine.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PlayClock.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/Wallet.h"
#include "game/services/FirebaseInit.h"

using namespace engine;
using clawmachine::Autoplay_ClawMachine;
using clawmachine::Manager_ClawMovement;

namespace {

class MachineSceneTest : public testing_support::EngineTest {
protected:
    // Returns the first build entry whose path holds the scene's file name, or -1 if there is
    // none.
    int MachineIndex() {
        auto& list = engine->System<ContentSystem>().BuildScenes();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].find("ClawMachine.scene.json") != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Runs no frame after loading, so tests that depend on a first update run one themselves. The
    // result is null if the scene has no manager.
    Manager_ClawMovement* Load() {
        const int index = MachineIndex();
        // Index 0 is the main scene, so this catches a wrong order as well as the -1 of a missing
        // entry.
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
    // Left lies at the smaller x and forward at the smaller z. With a pair swapped, the claw would
    // have an empty range to move in.
    EXPECT_LT(m->boundaryX_Left, m->boundaryX_Right);
    EXPECT_LT(m->boundaryZ_Forward, m->boundaryZ_Back);
    // The home height must lie above the drop limit, or a drop would have no way down.
    EXPECT_GT(m->clawHomePosition.y, m->LimitY);
    EXPECT_FALSE(m->UI_OutOfCoinsPopup->ActiveSelf());
    EXPECT_EQ(m->coinsTextLabel->text, std::to_string(m->Coins()));
    // Load errors were reported by Load; this also catches errors logged during the first frame.
    for (auto& entry : log->Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
}

// The bot plays the real cabinet: prizes reach the chute and the coins add up.
TEST_F(MachineSceneTest, AutoplayWinsPrizesAndTheCoinsAddUp) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    engine->Frame();
    // Ten coins cover the four plays, so the bot doesn't need the out-of-coins panel, whose top-up
    // would upset the sum below.
    Wallet::Set(10);
    const int start = m->Coins();
    const size_t prizes = engine->FindObjectsOfType<clawmachine::Item_ClawMachine>().size();
    ASSERT_TRUE(Autoplay_ClawMachine::AttachIfMachine(4));
    auto* bot = engine->FindObjectOfType<Autoplay_ClawMachine>();
    bot->quitWhenDone = false;
    testing::internal::CaptureStdout();
    while (!bot->finished && engine->GetTime().time < 200) engine->Frame();
    // Ends the capture before the assertion that follows; if that one fails and leaves the test,
    // stdout is already restored.
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(bot->finished);
    EXPECT_EQ(bot->playsDone, 4);
    EXPECT_GE(bot->prizesWon, 1);
    const int spent = m->freePlay ? 0 : 4;
    // With 10 coins at the start, four paid plays and 3 coins won, the wallet must hold 10 - 4 + 3
    // = 9. It reads the saved data and not the manager's own count.
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), start - spent + bot->coinsWon) << "the machine pays the wallet";
    engine->RunSeconds(5);  // prizes paid out are replaced
    EXPECT_EQ(engine->FindObjectsOfType<clawmachine::Item_ClawMachine>().size(), prizes);
    EXPECT_NE(out.find("play 1: +"), std::string::npos) << out;
    EXPECT_NE(out.find(Autoplay_ClawMachine::SummaryLine(4, bot->prizesWon, bot->coinsWon)), std::string::npos) << out;
}

// Out of coins, the bot tops up through the panel and plays on.
TEST_F(MachineSceneTest, AutoplayTopsUpWhenOutOfCoins) {
    Manager_ClawMovement* m = Load();
    ASSERT_NE(m, nullptr);
    // With free play on, an empty wallet wouldn't hold up the bot and the panel would go untested.
    m->freePlay = false;
    Wallet::Set(0);
    ASSERT_TRUE(Autoplay_ClawMachine::AttachIfMachine(2));
    auto* bot = engine->FindObjectOfType<Autoplay_ClawMachine>();
    bot->quitWhenDone = false;
    bot->printLines = false;
    while (!bot->finished && engine->GetTime().time < 100) engine->Frame();
    ASSERT_TRUE(bot->finished);
    EXPECT_EQ(bot->playsDone, 2);
    EXPECT_FALSE(m->UI_OutOfCoinsPopup->ActiveSelf());
    // The wallet began at 0, so the 10 is the top-up. Two plays and 3 coins won would leave 10 - 2
    // + 3 = 11.
    EXPECT_EQ(m->Coins(), 10 - 2 + bot->coinsWon);
}

// One scene switch goes from the game to the machine and back; a second
// press while the load runs queues nothing.
TEST_F(MachineSceneTest, OneSceneSwitchGoesBothWays) {
    const int machine = MachineIndex();
    for (auto& e : SceneManager::LoadSceneNow(0)) ADD_FAILURE() << e.Message();
    engine->RunFrames(2);
    // Presses twice with no frame between, so the second press arrives while the first switch is
    // still pending. A failed ASSERT leaves just this lambda, not the test, so the checks after
    // each call must stand on their own.
    auto pressSwitch = [&](const char* button) {
        GameObject* g = GameObject::Find(button);
        ASSERT_NE(g, nullptr) << button;
        ASSERT_NE(g->GetComponent<Button>(), nullptr) << button;
        g->GetComponent<Button>()->Press();
        g->GetComponent<Button>()->Press();
        engine->RunFrames(5);
    };
    // In the main scene this name belongs to a button. The lookup goes by name alone, so it has to
    // run while that scene is loaded.
    pressSwitch("ClawMachine");  // the main screen's machine button
    ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex, machine);
    // A second queued load could show up as a second manager or, below, a second open scene.
    EXPECT_EQ(engine->FindObjectsOfType<Manager_ClawMovement>().size(), 1u);
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    pressSwitch("BackButton");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 0);
    EXPECT_EQ(engine->FindObjectOfType<Manager_ClawMovement>(), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    for (auto& entry : log->Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
}

// What the bot's plays did, at one frame rate.
struct Plays {
    std::vector<float> deepest;      // the holder's lowest height in each drop
    std::vector<std::string> paid;   // the prizes that left through the chute, in order
    int coins = 0;
};

// The drop, the grip and the carry step with physics: at 15, 30, 60 and 120
// frames a second the claw goes as deep and the same prizes come out.
TEST_F(MachineSceneTest, EveryFrameRatePlaysTheSameDrops) {
    // Plays four drops at a fixed frame time and returns what happened. Restart, seed and load
    // come in this order, so each run begins with a fresh engine and the same random sequence, and
    // the frame time is what differs. If the load fails the result is empty, which the size checks
    // below report.
    auto playAt = [&](double dt) {
        Restart();
        Random::InitState(11);
        Plays out;
        Manager_ClawMovement* m = Load();
        if (!m) return out;
        // Each prize is kept with its name, because the name can't be read from the object once it
        // has been destroyed. Prizes added later as replacements aren't in this list.
        std::vector<std::pair<Ref<clawmachine::Item_ClawMachine>, std::string>> shelf;
        for (auto* item : engine->FindObjectsOfType<clawmachine::Item_ClawMachine>())
            shelf.push_back({item, item->gameObject->name});
        Autoplay_ClawMachine::AttachIfMachine(4);
        auto* bot = engine->FindObjectOfType<Autoplay_ClawMachine>();
        bot->quitWhenDone = false;
        bot->printLines = false;
        float low = 1e9f;
        int drops = 0;
        while (!bot->finished && engine->GetTime().time < 200) {
            engine->Frame(dt);
            // Height is sampled only while the player has no control, which is the drop cycle;
            // steering between drops doesn't count.
            if (!m->canMove) low = std::min(low, m->clawHolder->Position().y);
            // A higher count marks the end of a drop: store its lowest point and start again from
            // a huge value, so the next sample replaces it.
            if (m->finishedDrops > drops) {
                drops = m->finishedDrops;
                out.deepest.push_back(low);
                low = 1e9f;
            }
            for (auto it = shelf.begin(); it != shelf.end();) {
                // The reference tests false once its prize is destroyed, which is how a paid prize
                // is noticed. Prizes that vanish within the same frame are recorded in shelf
                // order.
                if (it->first) {
                    ++it;
                    continue;
                }
                out.paid.push_back(it->second);
                // erase returns the next element, so the iterator moves on by itself here and is
                // advanced only for prizes that stay.
                it = shelf.erase(it);
            }
        }
        out.coins = bot->coinsWon;
        return out;
    };
    const Plays reference = playAt(1.0 / 60.0);
    ASSERT_EQ(reference.deepest.size(), 4u);
    // If no prize came out, empty lists would match at any frame rate and prove nothing.
    ASSERT_FALSE(reference.paid.empty()) << "no prize came out: the runs show nothing";
    for (double fps : {15.0, 30.0, 120.0}) {
        const Plays p = playAt(1.0 / fps);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(p.deepest.size(), reference.deepest.size()) << fps << " fps";
        for (size_t i = 0; i < p.deepest.size(); ++i) EXPECT_NEAR(p.deepest[i], reference.deepest[i], 1e-4f) << fps << " fps, drop " << i;
        EXPECT_EQ(p.paid, reference.paid) << fps << " fps";
        EXPECT_EQ(p.coins, reference.coins) << fps << " fps";
    }
}

// The save system, the play clock and the analytics start-up are one each for
// the whole run, however often the player goes between the game and the machine.
TEST_F(MachineSceneTest, ThreeTripsBetweenTheScenesKeepOneSaveSystemClockAndStartUp) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    engine->RunFrames(3);
    // The pointers taken here are compared after the trips, to tell the same object from a new one
    // in its place.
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
    // Comparing with a list of the one original pointer checks two things: there is no duplicate,
    // and the first object wasn't replaced.
    EXPECT_EQ(engine->FindObjectsOfType<SaveLoadSystem>(true), std::vector<SaveLoadSystem*>{save});
    EXPECT_EQ(engine->FindObjectsOfType<PlayClock>(true), std::vector<PlayClock*>{clock});
    const auto startUps = engine->FindObjectsOfType<FirebaseInit>(true);
    ASSERT_EQ(startUps.size(), 1u);
    // Wait for the check to end before counting, so its log line can't arrive after the count.
    startUps[0]->WaitForDependencyCheck();
    int checks = 0;
    for (auto& entry : log->Entries()) checks += entry.message == "Firebase...";
    EXPECT_EQ(checks, 1);
    // A reload from the stored data during the trips would have brought back 41, the last value
    // written before them.
    EXPECT_EQ(SLS::Data().Game.Coins.Value(), 42);
    // Gives the cooldown time to run out, so the waiting 42 must now be in the stored text as
    // well.
    engine->RunSeconds(1.5);
    EXPECT_NE(Prefs::GetString("Data").find(R"("Coins":{"Value":42})"), std::string::npos) << Prefs::GetString("Data");
}

}  // namespace

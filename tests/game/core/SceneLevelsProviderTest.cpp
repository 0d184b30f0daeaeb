/*
 * Swaps level scenes beside the Main scene frame by frame and checks which scenes are loaded, in
 * what order the old ones leave and when listeners are told. A load spans several frames: the call
 * switches the present level off, later frames unload the additional scenes one by one and add the
 * new one, and the loaded event comes last. The tests run frames until that event sets loadedAt.
 * Level numbers start at 0 and their scenes at build index 1, so level 3 is the scene at index 4.
 */
#include <string>
#include <vector>

#include "TestHarness.h"
#include "SceneLevelsFixture.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/AnalyticsHelper.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/SceneLevelsProvider.h"

using namespace engine;
using testing_support::EngineTest;

// Sits in every level scene of the fixture build list; tells whether the
// level scene has started by the time the level counts as loaded.
class LevelStartProbe : public Component {
public:
    void Start() override { startedAt = Time::FrameCount(); }
    long long startedAt = -1;
};
CLAW_REGISTER_COMPONENT(LevelStartProbe) {}

namespace {

class SceneLevelsProviderTest : public testing_support::SceneLevelsTest {
protected:
    void SetUp() override {
        SceneLevelsTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it has to be asked about
        // here before the loaded scene is used.
        if (HasFatalFailure()) return;
        loader = LevelsController::Instance.Get();
        ASSERT_NE(loader, nullptr);
        provider = loader->GetComponent<SceneLevelsProvider>();
        loader->OnLevelLoadingStart.Subscribe([this] { events.push_back("loading"); });
        loader->OnLevelLoaded.Subscribe([this] {
            // The scene list is taken inside the event, so the entry shows what was loaded at that
            // moment and not at the time of the check.
            events.push_back("loaded " + LoadedScenes());
            loadedAt = Time::FrameCount();
        });
    }
    // Loaded scenes by position: "Main,Level3".
    std::string LoadedScenes() {
        std::string r;
        for (int i = 0; i < SceneManager::SceneCount(); ++i) r += (i ? "," : "") + SceneManager::GetSceneAt(i)->name;
        return r;
    }
    // The game controller's first level start (level 0) has loaded Level1.
    void SettleFirstLevel() {
        engine->RunFrames(2);
        RunUntilLoaded();
        ASSERT_EQ(LoadedScenes(), "Main,Level1");
        // Clears the traces of this first load, so a test sees only the events of the load it
        // starts itself.
        events.clear();
        loadedAt = -1;
    }
    // Frames until the loaded event, at most `limit`.
    void RunUntilLoaded(int limit = 20) {
        // Forgets an earlier load, whose event would end the wait at once. An event that came
        // before this call is therefore missed. When the limit runs out, loadedAt stays at -1.
        loadedAt = -1;
        for (int i = 0; i < limit && loadedAt < 0; ++i) engine->Frame();
    }

    LevelsController* loader = nullptr;
    SceneLevelsProvider* provider = nullptr;
    std::vector<std::string> events;
    long long loadedAt = -1;
};

TEST_F(SceneLevelsProviderTest, TheFirstLevelStartLoadsBuildIndexOneBesideTheMainScene) {
    EXPECT_EQ(provider->LevelsCount(), 5);
    EXPECT_EQ(provider->currentScene, -1);
    engine->RunFrames(2);  // the game controller starts level 0
    EXPECT_EQ(events, (std::vector<std::string>{"loading"}));  // later, not inside the call
    RunUntilLoaded();
    EXPECT_EQ(events.back(), "loaded Main,Level1");
    EXPECT_EQ(provider->currentScene, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Main");
}

TEST_F(SceneLevelsProviderTest, ALevelNumberBeyondTheListIsMappedByTheLoader) {
    SettleFirstLevel();
    // There are five levels, so 7 is out of range. It ends at build index 3, level number 2, as
    // the remainder of 7 by 5 gives.
    loader->LoadLevel(7);
    RunUntilLoaded();
    EXPECT_EQ(provider->currentScene, 3);
    EXPECT_EQ(events.back(), "loaded Main,Level3");
}

TEST_F(SceneLevelsProviderTest, EveryAdditionalSceneIsUnloadedOneAfterAnotherFirst) {
    SettleFirstLevel();
    SceneManager::LoadSceneNow(3, LoadSceneMode::Additive);
    std::vector<std::string> seen{LoadedScenes()};
    provider->LoadLevel(3);
    for (int i = 0; i < 20 && loadedAt < 0; ++i) {
        engine->Frame();
        // Only changes are recorded, so the result does not depend on how many frames each step
        // takes. The sequence shows Main alone before Level4 arrives: old and new levels are never
        // loaded together.
        if (seen.empty() || seen.back() != LoadedScenes()) seen.push_back(LoadedScenes());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Main,Level1,Level3", "Main,Level3", "Main", "Main,Level4"}));
    EXPECT_EQ(SceneManager::GetSceneAt(1)->buildIndex, 4);
}

TEST_F(SceneLevelsProviderTest, TheLoadedEventComesAFrameAfterTheLevelSceneStarted) {
    SettleFirstLevel();
    provider->LoadLevel(1);
    long long sceneArrived = -1;
    for (int i = 0; i < 20 && loadedAt < 0; ++i) {
        engine->Frame();
        if (sceneArrived < 0 && SceneManager::SceneCount() == 2) sceneArrived = Time::FrameCount();
    }
    ASSERT_GE(loadedAt, 0);
    EXPECT_GE(loadedAt, sceneArrived + 1);
    auto* probe = GameObject::Find("Level2")->GetComponent<LevelStartProbe>();
    EXPECT_GE(probe->startedAt, 0);
    // Allows the same frame as the event but no later one: listeners may count on the level's
    // components having started.
    EXPECT_LT(probe->startedAt, loadedAt + 1);
}

TEST_F(SceneLevelsProviderTest, ActivateNewSceneMakesTheLevelTheActiveScene) {
    SettleFirstLevel();
    // Without this switch Main stays the active scene, as the first test checks.
    provider->activateNewScene = true;
    provider->LoadLevel(4);
    RunUntilLoaded();
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level5");
}

TEST_F(SceneLevelsProviderTest, ReloadReplacesTheLevelSceneByAFreshCopy) {
    SettleFirstLevel();
    // The reference turns false once its object is destroyed, which tells the old Level1 from the
    // new one of the same name.
    Ref<GameObject> before = GameObject::Find("Level1");
    provider->Reload();
    RunUntilLoaded();
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("Level1"), nullptr);
    EXPECT_EQ(LoadedScenes(), "Main,Level1");
}

// The level scene being replaced is unloaded a frame later; it is switched
// off in the call, so none of its ticks, routines or triggers run meanwhile.
TEST_F(SceneLevelsProviderTest, ALevelSceneBeingReplacedIsSwitchedOffAtOnce) {
    SettleFirstLevel();
    // The rounds build on each other: the first replaces Level1 by Level2, the second reloads that
    // Level2, so both end with the same scenes.
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reload" : "next level");
        Ref<GameObject> old = GameObject::Find(reload ? "Level2" : "Level1");
        ASSERT_TRUE(old);
        if (reload) provider->Reload();
        else provider->LoadLevel(1);
        ASSERT_TRUE(old);
        EXPECT_FALSE(old->ActiveInHierarchy());
        RunUntilLoaded();
        EXPECT_FALSE(old);
        EXPECT_EQ(LoadedScenes(), "Main,Level2");
    }
}

TEST_F(SceneLevelsProviderTest, ReloadBeforeAnyLoadWarnsAndLoadsNothing) {
    provider->Reload();  // before the game controller's first level start
    // One frame and no more: in the second one the game controller would start level 0 and add its
    // own loading event.
    engine->Frame();
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Reload before any level was loaded"));
    EXPECT_EQ(LoadedScenes(), "Main");
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace

/*
 * Loads scene 0 and pins the order in which its objects come up: singletons during the load, Start
 * on the first frame, init and the stored level on the second. LoadMain subscribes to GameC and
 * LevelsController after the load and before any frame, so one list holds the sequence across
 * both. The second test wins a level, restarts the engine and checks that the game resumes at the
 * next one.
 */
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsSink.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/PrefabLevelsProvider.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/TextFileRead.h"
#include "game/services/FirebaseInit.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class MainSceneStartupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
    }
    void LoadMain() {
        auto errors = SceneManager::LoadSceneNow(0);
        // The message reads errors.front() only when the assertion fails, which is exactly when
        // the list is not empty.
        ASSERT_TRUE(errors.empty()) << errors.front().Message();
        GameC* game = GameC::Instance.Get();
        ASSERT_NE(game, nullptr);
        game->OnInitComplite.Subscribe([this] { events.push_back("init"); });
        // Counts the lines in the analytics file at the moment of the event, which shows whether
        // the start was written before listeners heard of it.
        game->OnLevelStart.Subscribe([this](int n) {
            events.push_back("level start " + std::to_string(n) + " after " + std::to_string(AnalyticsLines().size()) +
                             " analytics lines");
        });
        LevelsController::Instance->OnLevelLoadingStart.Subscribe([this] { events.push_back("loading"); });
        LevelsController::Instance->OnLevelLoaded.Subscribe([this] {
            // The provider is asked inside the event, so the recorded name also proves that the
            // level was in place when "loaded" was raised.
            auto* p = LevelsController::Instance->GetComponent<PrefabLevelsProvider>();
            events.push_back("loaded " + (p->currentLevel ? p->currentLevel->name : std::string("nothing")));
        });
    }
    std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> r;
        std::ifstream in(AnalyticsSink::FilePath(dataDir.string()));
        for (std::string line; std::getline(in, line);) r.push_back(nlohmann::json::parse(line));
        return r;
    }
    std::vector<std::string> events;
};

TEST_F(MainSceneStartupTest, StartsUpInTheOrderTheLevelFlowReliesOn) {
    LoadMain();
    // 1. Created: the singletons are claimed, the document and the table are read.
    ASSERT_TRUE(SaveLoadSystem::Instance);
    ASSERT_TRUE(TextFileRead::Instance);
    EXPECT_EQ(TextFileRead::Instance->rowAmount, 100);
    EXPECT_EQ(TextFileRead::Instance->levelsInfo.size(), 100u);
    EXPECT_NE(LevelsController::Instance->Provider(), nullptr);
    // 2. The first frame starts everything; nothing is announced yet.
    engine->Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine->TargetFrameRate(), 60);
    // 3-4. One frame later: init, the stored level's start (reported to
    // analytics before it is raised), loading and the level in place.
    engine->Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "level start 0 after 1 analytics lines", "loading",
                                                "loaded Level(Clone)"}));
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["parts"], (nlohmann::json{"Game", "Level_1"}));
    // Further frames must add nothing: init and the level start are raised once.
    engine->RunFrames(30);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FALSE(Prefs::HasKey("Data"));  // nothing changed, nothing written
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    FirebaseInit* firebase = engine->FindObjectOfType<FirebaseInit>();
    ASSERT_NE(firebase, nullptr);
    // Waits for the check to finish, so that the log is not read before its message is there.
    firebase->WaitForDependencyCheck();
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Firebase..."));
}

TEST_F(MainSceneStartupTest, TheReachedLevelSurvivesARestart) {
    LoadMain();
    engine->RunFrames(2);
    GameC::Instance->LevelEnd(true);
    GameC::Instance->NextLevel();
    // Saves come at most one a second: the level end's save (the tutorial's)
    // holds the next level's back until then.
    engine->RunSeconds(1.2);
    Restart();
    // The static flag survives the engine's restart, so it is cleared by hand as a new process
    // would have it.
    AnalyticsHelperTestAccess::ResetSession();
    // Drops the first run's entries, so that index 0 is the second run's init and index 1 its
    // level start.
    events.clear();
    LoadMain();
    engine->RunFrames(2);
    // The analytics file is kept over the restart. The first run left four lines: Start Level_1,
    // Complete Level_1, the service line and Start Level_2. The second run's own start is the
    // fifth, and it names Level_2 again because the counter was kept too.
    EXPECT_EQ(events[1], "level start 1 after 5 analytics lines");
    EXPECT_EQ(AnalyticsLines().back()["parts"], (nlohmann::json{"Game", "Level_2"}));
}

}  // namespace

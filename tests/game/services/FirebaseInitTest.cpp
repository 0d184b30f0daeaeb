/*
 * Checks the start-up of the analytics service: the dependency check, the switching on of
 * collection, and the calls that may come before the check. StartUp creates the component, runs a
 * frame and waits for the check to finish, after which the tests read its result from the log and
 * from AnalyticsService. An environment variable chooses the outcome, so it has to be set before
 * StartUp.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsSink.h"
#include "game/services/FirebaseInit.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class FirebaseInitTest : public EngineTest {
protected:
    // The variable and the collection switch belong to the process, not to one engine, so they are
    // reset before the engine is set up.
    void SetUp() override {
        unsetenv("CLAW_ANALYTICS_DEPENDENCIES");
        AnalyticsService::SetAnalyticsCollectionEnabled(false);
        EngineTest::SetUp();
    }
    // The engine goes first; resetting afterwards leaves nothing behind for later tests in the
    // same process.
    void TearDown() override {
        EngineTest::TearDown();
        unsetenv("CLAW_ANALYTICS_DEPENDENCIES");
        AnalyticsService::SetAnalyticsCollectionEnabled(false);
    }
    FirebaseInit* StartUp() {
        init = GameObject::Create("FirebaseInit")->AddComponent<FirebaseInit>();
        engine->Frame();
        // Waiting here keeps the tests from depending on how long the check takes.
        init->WaitForDependencyCheck();
        return init;
    }
    // Counts entries whose whole text equals the message, at whatever log level.
    int Lines(const std::string& message) {
        int n = 0;
        for (auto& e : log->Entries()) n += e.message == message;
        return n;
    }
    FirebaseInit* init = nullptr;
};

TEST_F(FirebaseInitTest, AvailableDependenciesSwitchCollectionOnOnce) {
    StartUp();
    EXPECT_TRUE(init->DependencyCheckFinished());
    EXPECT_EQ(Lines("Firebase..."), 1);
    EXPECT_TRUE(AnalyticsService::AnalyticsCollectionEnabled());
    EXPECT_EQ(init->App(), AnalyticsService::DefaultInstance());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    engine->RunFrames(30);
    EXPECT_EQ(Lines("Firebase..."), 1);  // it never checks again
}

TEST_F(FirebaseInitTest, MissingDependenciesAreReportedByName) {
    setenv("CLAW_ANALYTICS_DEPENDENCIES", "missing", 1);
    StartUp();
    // An assertion, because the next line indexes the first entry.
    ASSERT_EQ(log->At(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log->At(LogLevel::Error)[0].message, "Could not resolve all Firebase dependencies: UnavailableMissing");
    EXPECT_EQ(init->App(), nullptr);
    EXPECT_FALSE(AnalyticsService::AnalyticsCollectionEnabled());
    EXPECT_EQ(Lines("Firebase..."), 0);
}

TEST_F(FirebaseInitTest, NotificationLaunchBeforeTheCheckStillReachesTheService) {
    init = GameObject::Create("FirebaseInit")->AddComponent<FirebaseInit>();
    FirebaseInit::NotificationLaunch();  // the check has not even started
    // No frame has run since the component was added, so the event below cannot have depended on
    // the check.
    EXPECT_FALSE(init->DependencyCheckFinished());
    std::ifstream in(AnalyticsSink::FilePath(dataDir.string()));
    std::string line;
    // The sink's file holds one JSON object per line; the launch event must be the first.
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "StartGameFormNotification");
    EXPECT_EQ(Lines("StartGameFormNotification"), 1);
    FirebaseInit::CheckStatic();
    EXPECT_EQ(Lines("Static"), 1);
}

TEST_F(FirebaseInitTest, SurvivesSceneLoads) {
    StartUp();
    // No scene is loaded here: sitting in the scene that loads leave alone is what is checked.
    EXPECT_EQ(init->gameObject->GetScene(), engine->DontDestroyOnLoadScene());
}

}  // namespace

/*
 * Drives a real GameC together with the save system, the preferences and the analytics sink, and
 * checks what each start, end and advance of a level leaves in the controller's events, the
 * analytics file and the stored level. StartGame builds the objects, records the events in one
 * ordered list and by default runs two frames, so most test bodies begin with a level already
 * started. Tests then call LevelEnd, NextLevel or RestartLevel and often compare whole lists,
 * which pins order and number as well as content. Two numbers run side by side: the stored level,
 * counted from 0, and the analytics counter in Prefs, whose first name is Level_1.
 */
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DebugLogWindow.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class GameCTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static, so it outlives the engine of the test before; left set, it would
        // make a level look open in a test that started none.
        AnalyticsHelperTestAccess::ResetSession();
    }
    // The save system and the controller, started and past the init frame.
    GameC* StartGame(int levelsAmount, int storedLevel = 0, bool runInit = true) {
        // With no save delay a change reaches Prefs within the call, which lets tests read the
        // "Data" document without running another frame.
        GameObject::Create("SaveLoadSystem")->AddComponent<SaveLoadSystem>()->saveDelay = 0;
        // 0 means "leave the fresh document alone"; a negative level is still stored, as the
        // out-of-range cases need.
        if (storedLevel) SLS::Data().Game.Level.SetValue(storedLevel);
        GameObject* go = GameObject::Create("GameC");
        game = go->AddComponent<GameC>();
        game->levelsAmount = levelsAmount;
        game->OnInitComplite.Subscribe([this] { events.push_back("init"); });
        game->OnLevelStart.Subscribe([this](int n) { events.push_back("start " + std::to_string(n)); });
        game->OnLevelEnd.Subscribe([this](bool won) { events.push_back(won ? "end won" : "end lost"); });
        // The first frame runs Start, the second raises init and starts the level. The listeners
        // above must be in place before that, or the list would miss both.
        if (runInit) engine->RunFrames(2);
        return game;
    }
    // Reads the file anew on each call, one JSON object a line, so the result is a snapshot and
    // must be fetched again after further actions.
    std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(AnalyticsSink::FilePath(dataDir.string()));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // "Start Level_1", "service level_complete_0", ...
    std::vector<std::string> AnalyticsSummary() {
        std::vector<std::string> r;
        for (auto& l : Analytics()) {
            if (l["sink"] == "progression")
                r.push_back(l["status"].get<std::string>() + " " + l["parts"][1].get<std::string>());
            else
                r.push_back("service " + l["name"].get<std::string>());
        }
        return r;
    }
    int Level() { return SLS::Data().Game.Level.Value(); }

    GameC* game = nullptr;
    std::vector<std::string> events;
};

// Nothing is raised during the first frame, so a listener that subscribes in its own Start is not
// too late for init.
TEST_F(GameCTest, InitCompleteComesOneFrameAfterStartThenTheStoredLevel) {
    StartGame(10, 0, false);
    engine->Frame();  // Start runs here
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine->TargetFrameRate(), 60);
    engine->Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "start 0"}));
    auto lines = Analytics();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sink"], "progression");
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["parts"], (nlohmann::json{"Game", "Level_1"}));
    EXPECT_TRUE(lines[0].contains("t"));
    engine->RunFrames(10);
    EXPECT_EQ(events.size(), 2u);  // announced once
}

TEST_F(GameCTest, AnalyticsWritesGreenDebugEntries) {
    StartGame(3);
    game->LevelEnd(true);
    std::vector<std::string> seen;
    for (auto& e : DebugLogWindow::Current().Entries()) {
        EXPECT_EQ(e.category, "Analytics");
        EXPECT_EQ(e.color, DebugLogWindow::Green);
        seen.push_back(e.key + "=" + e.value);
    }
    // Init carries no value, hence the bare "Init=". The service line that LevelEnd also sends
    // adds no entry here.
    EXPECT_EQ(seen, (std::vector<std::string>{"Init=", "StartLevel=Level_1", "CompleteLevel=Level_1"}));
}

// With 3 levels the last index is 2, and 2 + 1 wraps to 0.
TEST_F(GameCTest, WinningTheLastLevelWrapsToTheFirst) {
    StartGame(3, 2);
    game->LevelEnd(true);
    game->NextLevel();
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(events.back(), "start 0");
    EXPECT_NE(Prefs::GetString("Data").find(R"("Level":{"Value":0})"), std::string::npos);
}

// A count of 0 leaves nothing to wrap by, so the advance has to settle on 0 without dividing by
// the count.
TEST_F(GameCTest, WithNoLevelsEveryAdvanceStoresZero) {
    StartGame(0);
    for (int i = 0; i < 3; ++i) {
        game->NextLevel();
        EXPECT_EQ(Level(), 0);
    }
    EXPECT_EQ(events.back(), "start 0");
}

// The two numbers differ on purpose: progression lines use the counter (4), the service line uses
// the stored level (2). A loss moves neither.
TEST_F(GameCTest, LossThenRestartKeepsTheCounterAndTheLevel) {
    Prefs::SetInt(AnalyticsHelper::LevelKey, 4);
    StartGame(5, 2);
    game->LevelEnd(false);
    game->RestartLevel();
    EXPECT_EQ(AnalyticsSummary(),
              (std::vector<std::string>{"Start Level_4", "Fail Level_4", "service level_complete_2", "Start Level_4"}));
    EXPECT_EQ(events, (std::vector<std::string>{"init", "start 2", "end lost", "start 2"}));
    EXPECT_EQ(Prefs::GetInt(AnalyticsHelper::LevelKey), 4);
}

// The counter moves at the win, 7 to 8, while the stored level moves from 1 to 2 in NextLevel. The
// separate PrefsStore reads the data directory itself, so it sees only what was written to disk.
TEST_F(GameCTest, WinThenNextAdvancesTheCounterAndFlushesIt) {
    Prefs::SetInt(AnalyticsHelper::LevelKey, 7);
    StartGame(5, 1);
    game->LevelEnd(true);
    // Flushed at once: on disk before the frame ends.
    EXPECT_EQ(PrefsStore(dataDir.string()).GetInt(AnalyticsHelper::LevelKey), 8);
    game->NextLevel();
    EXPECT_EQ(AnalyticsSummary(), (std::vector<std::string>{"Start Level_7", "Complete Level_7",
                                                            "service level_complete_1", "Start Level_8"}));
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(events.back(), "start 2");
}

TEST_F(GameCTest, TheLevelEndEventNamesTheLevelAfterTheListenersRan) {
    StartGame(5, 3);
    // Changes the level from 3 to 4 while the end is being raised. Reporting before the event
    // would give level_complete_3.
    game->OnLevelEnd.Subscribe([](bool) { SLS::Data().Game.Level.SetValue(4); });
    game->LevelEnd(false);
    EXPECT_EQ(AnalyticsSummary().back(), "service level_complete_4");
}

// The first result stands: later calls are logged and raise no event and send no analytics,
// whether won or lost. A new start opens the level again.
TEST_F(GameCTest, ALevelEndsOnceUntilTheNextStart) {
    StartGame(5);
    game->LevelEnd(true);
    game->LevelEnd(false);
    game->LevelEnd(true);
    EXPECT_EQ(events, (std::vector<std::string>{"init", "start 0", "end won"}));
    EXPECT_EQ(AnalyticsSummary(), (std::vector<std::string>{"Start Level_1", "Complete Level_1", "service level_complete_0"}));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Level already ended"));
    game->RestartLevel();
    game->LevelEnd(false);
    EXPECT_EQ(events.back(), "end lost");
}

TEST_F(GameCTest, RestartWhileRunningSendsAnotherStartWithoutAnEnd) {
    StartGame(5);
    game->RestartLevel();
    EXPECT_EQ(AnalyticsSummary(), (std::vector<std::string>{"Start Level_1", "Start Level_1"}));
    EXPECT_EQ(events, (std::vector<std::string>{"init", "start 0", "start 0"}));
}

// No controller is created, so no level is open after SetUp's reset. The counter's key is not even
// created, which shows that the counter does not advance either.
TEST_F(GameCTest, ACompleteWithoutAnOpenStartSendsNothing) {
    AnalyticsHelper::CompleteLevel();
    AnalyticsHelper::FailLevel();
    EXPECT_TRUE(AnalyticsSummary().empty());
    EXPECT_FALSE(Prefs::HasKey(AnalyticsHelper::LevelKey));
}

struct OutOfRangeCase {
    int stored;
    int levelsAmount;
    int started;
};

class StoredLevelOutOfRangeTest : public GameCTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(StoredLevelOutOfRangeTest, StartsTheWrappedLevelAndStoresIt) {
    const auto& c = GetParam();
    StartGame(c.levelsAmount, c.stored);
    EXPECT_EQ(events, (std::vector<std::string>{"init", "start " + std::to_string(c.started)}));
    EXPECT_EQ(Level(), c.started);
    EXPECT_NE(Prefs::GetString("Data").find(R"("Level":{"Value":)" + std::to_string(c.started) + "}"), std::string::npos);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "outside the " + std::to_string(c.levelsAmount) + " levels"));
}

// 10 wraps to 0 and 13 to 3. For -1 the C++ remainder by 10 is -1, so a plain % would not give the
// expected 9.
INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{10, 10, 0}, OutOfRangeCase{13, 10, 3},
                                           OutOfRangeCase{-1, 10, 9}));

// 9 is the highest valid index of 10 levels, one below the first case that wraps and warns.
TEST_F(GameCTest, AnInRangeLevelStartsUnchangedWithoutAWarning) {
    StartGame(10, 9);
    EXPECT_EQ(events.back(), "start 9");
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(GameCTest, ASecondControllerDoesNotReplaceTheFirst) {
    StartGame(5);
    auto* second = GameObject::Create("GameC2")->AddComponent<GameC>();
    EXPECT_EQ(GameC::Instance.Get(), game);
    Object::Destroy(game->gameObject);
    engine->Frame();
    // The second controller is still alive here: one that finds the place taken when created does
    // not claim it later.
    EXPECT_FALSE(GameC::Instance);  // the first is gone; nobody claimed it since
    (void)second;
}

}  // namespace

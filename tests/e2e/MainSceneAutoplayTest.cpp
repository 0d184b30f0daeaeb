// The shipped game end to end: main scene, fixed seed, the autoplay bot at
// the controls, the stored progress and the analytics log on disk.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AnalyticsSink.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/SLS.h"

using namespace engine;

namespace {

class MainSceneAutoplayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
    }
    std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> r;
        std::ifstream in(AnalyticsSink::FilePath(dataDir.string()));
        for (std::string line; std::getline(in, line);) r.push_back(nlohmann::json::parse(line));
        return r;
    }
    bool Logged(const std::string& status, const std::string& level) {
        for (const auto& line : AnalyticsLines())
            if (line.value("status", "") == status && line.contains("parts") && line["parts"].size() == 2 &&
                line["parts"][1] == level)
                return true;
        return false;
    }
};

TEST_F(MainSceneAutoplayTest, TheBotWinsTheFirstLevelAndTheProgressIsStored) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    auto* bot = GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    std::vector<std::string> lines;
    bot->output = [&lines](const std::string& line) { lines.push_back(line); };

    // Play on until the win screen's button has taken the game to level 2.
    for (int i = 0; i < 120 * 60 && SLS::Data().Game.Level.Value() == 0; ++i) engine->Frame();
    // A lost attempt is replayed; the level counts as won once a line says so.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("level 1: won, ", 0), 0u) << lines.back();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    for (int i = 0; i < 120; ++i) engine->Frame();  // the save request is written within its delay

    EXPECT_TRUE(Logged("Start", "Level_1"));
    EXPECT_TRUE(Logged("Complete", "Level_1"));

    // What a restart reads back.
    Restart();
    const std::string stored = engine->System<PrefsStore>().GetString("Data", "");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(nlohmann::json::parse(stored)["Game"]["Level"]["Value"], 1) << stored;
}

}  // namespace

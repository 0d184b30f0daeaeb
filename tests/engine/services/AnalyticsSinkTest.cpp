/*
 * Checks that analytics events reach the log file as separate JSON lines, even when several
 * threads write at once, and that the debug log window updates and drops entries as expected.
 * Events go in through the two analytics front ends and are read back from the file under the
 * harness's data directory. The window test works on entries held in memory and does not touch
 * that file.
 */
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/DebugLogWindow.h"
#include "engine/services/ProgressionAnalytics.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class AnalyticsSinkTest : public EngineTest {
protected:
    // Opens the file afresh on each call and returns its lines in written order. A file that
    // cannot be opened gives an empty list.
    std::vector<std::string> RawLines() {
        std::vector<std::string> r;
        std::ifstream in(AnalyticsSink::FilePath(dataDir.string()));
        for (std::string line; std::getline(in, line);) r.push_back(line);
        return r;
    }
};

TEST_F(AnalyticsSinkTest, EachEventIsOneCompactLineWithTheGameTimeLast) {
    // Six frames of 1/60 s bring the game time to 0.1.
    engine->RunFrames(6);
    ProgressionAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "Game", "Level_3");
    AnalyticsService::LogEvent("level_complete_2");
    auto lines = RawLines();
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // It leaves the rest of the line open, including further digits of the time.
    EXPECT_EQ(lines[0].rfind(R"({"sink":"progression","status":"Fail","parts":["Game","Level_3"],"t":0.1)", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind(R"({"sink":"service","name":"level_complete_2","t":0.1)", 0), 0u) << lines[1];
    EXPECT_TRUE(log->Contains(LogLevel::Info, R"("name":"level_complete_2")"));
}

TEST_F(AnalyticsSinkTest, LinesFromWorkerThreadsAndTheMainThreadNeverInterleave) {
    const std::string dir = dataDir.string();
    const int threads = 4, perThread = 400;
    // A long name makes a torn or interleaved write show up as broken JSON.
    const std::string padding(300, 'x');
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([=] {
            // Workers pass the directory and time themselves, while the main thread uses the short
            // form below.
            for (int i = 0; i < perThread; ++i)
                AnalyticsService::LogEvent("worker" + std::to_string(t) + "_" + padding, dir, 0.5);
        });
    for (int i = 0; i < perThread; ++i) AnalyticsService::LogEvent("main_" + padding);
    // The file is read after the join, when no worker can still be writing.
    for (auto& w : workers) w.join();

    std::map<std::string, int> counts;
    for (auto& line : RawLines()) {
        // With exceptions turned off, broken JSON comes back as a discarded value, so the test can
        // print the start of the bad line.
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line.substr(0, 80);
        // Seven characters tell the writers apart: "worker0" to "worker3", and "main_xx" for the
        // main thread.
        counts[j["name"].get<std::string>().substr(0, 7)]++;
    }
    EXPECT_EQ(counts.size(), static_cast<size_t>(threads + 1));
    for (auto& [name, n] : counts) EXPECT_EQ(n, perThread) << name;
}

TEST_F(AnalyticsSinkTest, DebugLogWindowSetUpdatesByKeyAndCategory) {
    DebugLogWindow& w = DebugLogWindow::Current();
    w.Set("FPS", "60", "Perf", Color::White());
    w.Set("FPS", "30", "Perf", DebugLogWindow::Green);
    // Set matches on key and category together, so this adds a second entry instead of changing
    // the first. Add makes a new entry even for a pair already there, giving three in all.
    w.Set("FPS", "1", "Other", Color::White());
    w.Add("FPS", "2", "Perf", Color::White());
    auto e = w.Entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].value, "30");
    EXPECT_EQ(e[0].color, DebugLogWindow::Green);
    EXPECT_EQ(e[1].category, "Other");
    EXPECT_EQ(e[2].value, "2");
    // Filling the window to its limit pushes out the three entries made above, which leaves k0 in
    // front.
    for (size_t i = 0; i < DebugLogWindow::MaxEntries; ++i) w.Add("k" + std::to_string(i), "", "c", Color::White());
    e = w.Entries();
    EXPECT_EQ(e.size(), DebugLogWindow::MaxEntries);
    EXPECT_EQ(e.front().key, "k0");  // the oldest went first
}

}  // namespace

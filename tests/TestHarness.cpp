/*
 * Gives engine tests a private data folder, a captured log and a headless engine. SetUp makes the
 * folder first because MakeSettings passes its path on to the engine. TearDown destroys the engine
 * before the log and the folder.
 */
#include "TestHarness.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include "game/core/DailyReward.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("clawcrane-test-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(counter++));
    // A process number can come round again, so leftovers of an earlier run under the same name
    // are cleared first.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}

std::filesystem::path SourceDir() { return CLAW_SOURCE_DIR; }
std::filesystem::path ShippedAssets() { return SourceDir() / "assets"; }

engine::EngineSettings EngineTest::MakeSettings() {
    engine::EngineSettings s;
    s.seed = 12345;
    s.dataDir = dataDir.string();
    s.assetsDir = ShippedAssets().string();
    s.headless = true;
    return s;
}

void EngineTest::SetUp() {
    dataDir = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Log::SetPrintEnabled(std::getenv("CLAW_TEST_LOG") != nullptr);
    log = std::make_unique<engine::LogCapture>();
    // No test hangs on the system clock: one about the daily reward sets its own day.
    DailyReward::SetToday(DailyReward::NoCalendar);
    engine = std::make_unique<engine::Engine>(MakeSettings());
}

void EngineTest::Restart() {
    // Reset first: building the new engine inside the assignment would leave two alive over one
    // data folder.
    engine.reset();
    engine = std::make_unique<engine::Engine>(MakeSettings());
}

void EngineTest::TearDown() {
    engine.reset();
    log.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace testing_support

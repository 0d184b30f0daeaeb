#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult RunApp(std::vector<std::string> args) {
    args.insert(args.begin(), "clawcrane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    engine::Log::SetPrintEnabled(false);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = app::Run(static_cast<int>(argv.size()), argv.data());
    RunResult r{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return r;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::MakeTempDir("app"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(AppRunTest, BadOptionsPrintTheUsageAndExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--headless", "--frames"},
        {"--headless", "--frames", "three"},
        {"--headless", "--frames", "-1"},
        {"--headless", "--seconds", "-2"},
        {"--headless", "--seconds", "nan"},
        {"--headless", "--seed", "1.5"},
        {"--headless=yes"},
        {"--headless", "--seconds", "1", "--frames", "2"},
        {"--headless", "--data-dir", ""},
        {"--headless", "--data-dir="},
        {"--data-dir", "--headless", "--frames", "1"},
        {"--headless", "--frames", "1", "--assets", ""},
        {"--headless", "--scene", "--autoplay"},
    };
    for (const auto& args : cases) {
        RunResult r = RunApp(args);
        std::string shown;
        for (auto& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("usage: clawcrane"), std::string::npos) << shown;
    }
}

TEST_F(AppRunTest, BrokenContentStopsBeforeTheFirstFrameWithTwo) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "build.json") << R"({"scenes": ["scenes/Main.scene.json"]})";
    std::ofstream(assets / "scenes/Main.scene.json")
        << R"({"objects": [{"name": "Game", "components": [{"type": "SceneHeartbeat", "mesage": "typo"}]}]})";
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"Data": "{\"level\":5}"})";
    const std::string before = ReadFile(data / "prefs.json");

    RunResult r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--assets", assets.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("scenes/Main.scene.json: object 'Game': field 'SceneHeartbeat.mesage'"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("headless run"), std::string::npos);  // no frame ran
    EXPECT_EQ(ReadFile(data / "prefs.json"), before);
}

TEST_F(AppRunTest, AHeadlessRunOfTheShippedGameExitsWithZero) {
    const fs::path data = dir / "data";
    RunResult r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--seed", "7", "--assets",
                          testing_support::ShippedAssets().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("headless run: 3 frames"), std::string::npos) << r.out;
}

TEST_F(AppRunTest, ASecondGameOnOneDataFolderSaysSoAndExitsWithTwo) {
    const fs::path data = dir / "data";
    engine::DataFolderLock first;  // the game already running
    ASSERT_EQ(first.Take(data.string()), engine::DataFolderLock::Result::Taken);
    std::ofstream(data / "prefs.json") << R"({"Data": "theirs"})";
    RunResult r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--assets",
                          testing_support::ShippedAssets().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("another game is running on the data folder"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(data / "prefs.json"), R"({"Data": "theirs"})");
    // Once it has gone, the folder is free again.
    first.Release();
    r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--assets",
                testing_support::ShippedAssets().string()});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AppRunTest, AHeadlessRunThatCouldNotSaveEndsWithOne) {
    const fs::path notAFolder = dir / "file";
    std::ofstream(notAFolder) << "x";
    const fs::path unreadable = dir / "unreadable";
    fs::create_directories(unreadable / "prefs.json");  // a folder where the store should be
    for (const fs::path& data : {notAFolder, unreadable}) {
        RunResult r = RunApp({"--headless", "--autoplay", "--seconds", "20", "--seed", "3", "--data-dir", data.string(),
                              "--assets", testing_support::ShippedAssets().string()});
        EXPECT_EQ(r.status, 1) << data;
        EXPECT_NE(r.err.find("progress was not saved"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_directory(unreadable / "prefs.json"));
}

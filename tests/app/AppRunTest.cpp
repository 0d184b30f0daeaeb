/*
 * Runs the whole program through app::Run and judges it by its exit status, the text on each
 * output stream and the files left in the data folder. RunApp makes the call and captures the
 * streams; the fixture supplies a temporary folder for data and made-up assets. Status 0 stands
 * for a finished run, 1 for one whose progress could not be saved, and 2 for a refused start.
 * Several refusals are also checked for the absence of the "headless run" line, which reports the
 * frames that ran.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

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

// The terminal's log lines are kept out of the test's output unless asked for.
RunResult RunApp(std::vector<std::string> args, bool printLog = false) {
    args.insert(args.begin(), "clawcrane");
    // Pointers are taken only after the program name is inserted, since the insert may move the
    // strings. args is this function's own copy, so they stay good until Run returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    engine::Log::SetPrintEnabled(printLog);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = app::Run(static_cast<int>(argv.size()), argv.data());
    RunResult r{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    engine::Log::SetPrintEnabled(false);
    return r;
}

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as empty text, so a check for content also shows that the file is there.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AppRunTest : public ::testing::Test {
protected:
    // dir is only the parent: tests put a data folder, and sometimes an assets folder, inside it.
    // Several leave the data folder unmade, so those runs also start without one.
    void SetUp() override { dir = testing_support::MakeTempDir("app"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

// Each bad command line prints its one problem, naming the option, and where
// the options are told; never the whole usage.
TEST_F(AppRunTest, BadOptionsPrintTheOneErrorAndExitWithTwo) {
    // Each case pairs the arguments with a piece of the expected message. A dash after an option
    // is judged in two ways: "-1" after --frames counts as its value and fails as a number, while
    // "--headless" after --data-dir is taken for the next option, so the value is missing.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "three"}, "--frames needs a whole number, got 'three'"},
        {{"--headless", "--frames", "-1"}, "--frames needs a whole number, got '-1'"},
        {{"--headless", "--seconds", "-2"}, "--seconds needs a number of seconds, got '-2'"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a number of seconds, got 'nan'"},
        {{"--headless", "--seed", "1.5"}, "--seed needs a whole number, got '1.5'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--seconds", "1", "--frames", "2"}, "give --seconds or --frames, not both"},
        {{"--headless", "--size", "1920"}, "--size needs a width and a height"},
        {{"--headless", "--size", "0x1080"}, "got '0x1080'"},
        {{"--headless", "--size", "1920x-5"}, "got '1920x-5'"},
        {{"--headless", "--size", "wide"}, "got 'wide'"},
        {{"--headless", "--verbose=yes"}, "--verbose takes no value"},
        {{"--headless", "--data-dir", ""}, "--data-dir needs a value, got an empty one"},
        {{"--headless", "--data-dir="}, "--data-dir needs a value, got an empty one"},
        {{"--data-dir", "--headless", "--frames", "1"}, "the next argument is the option '--headless'"},
        {{"--headless", "--frames", "1", "--assets", ""}, "--assets needs a value"},
        {{"--headless", "--scene", "--autoplay"}, "--scene needs a value"},
        {{"--screenshot", "x.png", "--headless"}, "--screenshot draws in a window"},
    };
    for (const auto& [args, problem] : cases) {
        RunResult r = RunApp(args);
        std::string shown;
        for (auto& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(r.err.rfind("clawcrane: ", 0), 0u) << shown << r.err;
        EXPECT_NE(r.err.find(problem), std::string::npos) << shown << r.err;
        // The first line break must be the last character, which leaves exactly one line. Empty
        // text would pass this check, because size() - 1 then wraps round to npos, but the prefix
        // check above fails on it.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << shown << r.err;
        EXPECT_NE(r.err.find("(see --help)"), std::string::npos) << shown << r.err;
        EXPECT_EQ(r.err.find("usage:"), std::string::npos) << shown << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
}

TEST_F(AppRunTest, HelpInEitherFormPrintsTheUsageAndExitsWithZero) {
    for (const std::string flag : {"-h", "--help"}) {
        RunResult r = RunApp({flag});
        EXPECT_EQ(r.status, 0) << flag;
        EXPECT_EQ(r.out.rfind("usage: clawcrane", 0), 0u) << flag << r.out;
        EXPECT_NE(r.out.find("-h, --help"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "") << flag;
    }
}

TEST_F(AppRunTest, AnUnknownSceneNamesTheScenesThereAre) {
    RunResult r = RunApp({"--headless", "--frames", "1", "--scene", "Nope", "--data-dir", (dir / "data").string(),
                          "--assets", testing_support::ShippedAssets().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "clawcrane: no scene named 'Nope'; the scenes are Main, ClawMachine (see --help)\n");
    EXPECT_EQ(r.out.find("headless run"), std::string::npos);  // no frame ran
}

TEST_F(AppRunTest, BrokenContentStopsBeforeTheFirstFrameWithTwo) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    // A small game of one scene, its path given relative to the assets folder. The misspelt field
    // "mesage" is what the start must refuse, so it has to stay misspelt.
    std::ofstream(assets / "build.json") << R"({"scenes": ["scenes/Main.scene.json"]})";
    std::ofstream(assets / "scenes/Main.scene.json")
        << R"({"objects": [{"name": "Game", "components": [{"type": "SceneHeartbeat", "mesage": "typo"}]}]})";
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // A store already holding level 5 stands in the folder, so the comparison at the end shows
    // that a refused start leaves saved progress byte for byte as it was.
    std::ofstream(data / "prefs.json") << R"({"Data": "{\"level\":5}"})";
    const std::string before = ReadFile(data / "prefs.json");

    RunResult r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--assets", assets.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("content error: " + (assets / "scenes/Main.scene.json").generic_string() +
                         ": object 'Game': field 'SceneHeartbeat.mesage'"),
              std::string::npos)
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

TEST_F(AppRunTest, TheTerminalShowsTheBotsLinesAndProblemsWhileTheLogFileKeepsEverything) {
    const fs::path data = dir / "data";
    const std::vector<std::string> args = {"--headless", "--autoplay", "--levels", "1", "--seed", "3", "--date",
                                           "2027-01-02", "--data-dir", data.string(), "--assets",
                                           testing_support::ShippedAssets().string()};
    // Printing is on here, otherwise an empty err would say nothing about which log lines the
    // terminal leaves out.
    RunResult quiet = RunApp(args, true);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");  // no information lines, and the shipped game has nothing to warn of
    std::istringstream lines(quiet.out);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    // An ASSERT, because the lines below index out by position. getline adds no seventh entry for
    // the final line break.
    ASSERT_EQ(out.size(), 6u) << quiet.out;
    EXPECT_EQ(out[0], "daily reward: day 1 of 7, +10 coins (coins 10)") << quiet.out;
    EXPECT_EQ(out[1].rfind("level 1: ", 0), 0u) << quiet.out;
    EXPECT_EQ(out[2].rfind("1 levels: ", 0), 0u) << quiet.out;
    EXPECT_EQ(out[3].rfind("level 1: 1 played, ", 0), 0u) << quiet.out;
    EXPECT_EQ(out[4].rfind("album: ", 0), 0u) << quiet.out;
    EXPECT_EQ(out[5].rfind("economy: ", 0), 0u) << quiet.out;
    // The information lines absent from the terminal must turn up in the log file of the same run,
    // so they were held back from display and not dropped.
    const std::string logText = ReadFile(data / "clawcrane.log");
    EXPECT_NE(logText.find("[info] "), std::string::npos) << logText;
    EXPECT_NE(logText.find("headless run: "), std::string::npos) << logText;

    RunResult verbose = RunApp({"--headless", "--frames", "3", "--verbose", "--data-dir", data.string(), "--assets",
                                testing_support::ShippedAssets().string()},
                               true);
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("[info] "), std::string::npos) << verbose.err;
    EXPECT_NE(verbose.out.find("headless run: 3 frames"), std::string::npos) << verbose.out;
}

// Each headless frame advances 1/N s of game time, so N frames are one second.
TEST_F(AppRunTest, FpsSetsTheHeadlessFrameStep) {
    // The expected time is frames divided by rate: 30 / 15 = 2.00 s, 30 / 120 = 0.25 s and 30 / 4
    // = 7.50 s. The rate 4 is the lowest allowed, so it must be accepted. Each rate has its own
    // data folder, so no run starts from what another saved.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"15", "headless run: 30 frames, 2.00 s of game time"},
        {"120", "headless run: 30 frames, 0.25 s of game time"},
        {"4", "headless run: 30 frames, 7.50 s of game time"},
    };
    for (const auto& [fps, expected] : cases) {
        RunResult r = RunApp({"--headless", "--fps", fps, "--frames", "30", "--data-dir", (dir / ("data" + fps)).string(),
                              "--assets", testing_support::ShippedAssets().string()});
        EXPECT_EQ(r.status, 0) << fps << ": " << r.err;
        EXPECT_NE(r.out.find(expected), std::string::npos) << fps << ": " << r.out;
    }
}

TEST_F(AppRunTest, AFrameRateOutOfRangeIsRefusedByName) {
    // 3.9 and 1001 lie just outside the range from 4 to 1000. "nan" needs its own case: a NaN is
    // neither below 4 nor above 1000, so a check that asks only those two questions would let it
    // through.
    for (const std::string bad : {"0", "3.9", "-60", "1001", "sixty", "nan", "inf", ""}) {
        RunResult r = RunApp({"--headless", "--fps", bad, "--frames", "1"});
        EXPECT_EQ(r.status, 2) << bad;
        // An empty value is refused before any option reads it, as for every option.
        const std::string message = bad.empty() ? "--fps needs a value, got an empty one"
                                                : "--fps needs a frame rate from 4 to 1000 frames per second, got '" + bad + "'";
        EXPECT_NE(r.err.find(message), std::string::npos) << bad << ": " << r.err;
    }
}

TEST_F(AppRunTest, ALevelWhoseCatcherTheClawCannotReachStopsTheStartWithTwo) {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "Resources/Levels");
    std::ofstream(assets / "build.json") << R"({"scenes": ["scenes/Main.scene.json"]})";
    std::ofstream(assets / "scenes/Main.scene.json") << R"({"objects": [{"name": "Game"}]})";
    // The markers bound the claw to x from -2 to 2 and z from -1 to 3. The catcher's x of 1 is
    // inside, but its z of -1.5 lies 0.5 beyond Forward, so one axis alone is enough for the
    // refusal. The scene holds only a bare object and does not mention the pit, so the error comes
    // from checking the level files themselves.
    std::ofstream(assets / "Resources/Levels/Pit.json") << R"({"objects": [{"name": "Pit", "children": [
        {"name": "Left", "position": [-2, 3, 0]}, {"name": "Right", "position": [2, 3, 0]},
        {"name": "Back", "position": [0, 3, 3]}, {"name": "Forward", "position": [0, 3, -1]},
        {"name": "Catcher", "position": [1, 3, -1.5]},
        {"name": "Claw", "components": [{"type": "ClawController", "clawBoundaryX_Left": "Pit/Left",
          "clawBoundaryX_Right": "Pit/Right", "clawBoundaryZ_Back": "Pit/Back",
          "clawBoundaryZ_Forward": "Pit/Forward", "prizeCatcher": "Pit/Catcher"}]}]}]})";
    RunResult r = RunApp({"--headless", "--frames", "3", "--data-dir", (dir / "data").string(), "--assets",
                          assets.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("object 'Pit/Claw': field 'ClawController.prizeCatcher'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Pit.json"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("headless run"), std::string::npos);
}

TEST_F(AppRunTest, ASecondGameOnOneDataFolderSaysSoAndExitsWithTwo) {
    const fs::path data = dir / "data";
    // The lock is held by this same process, so a second holder must be refused even there. The
    // test does not make the data folder itself: Take has to, or the two files below could not be
    // written.
    engine::DataFolderLock first;  // the game already running
    ASSERT_EQ(first.Take(data.string()), engine::DataFolderLock::Result::Taken);
    std::ofstream(data / "prefs.json") << R"({"Data": "theirs"})";
    std::ofstream(data / "clawcrane.log") << "[info] the running game's own lines\n";
    RunResult r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--assets",
                          testing_support::ShippedAssets().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("another game is running on the data folder"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(data / "prefs.json"), R"({"Data": "theirs"})");
    // The log matters as much as the store: a refused game must not open it for writing before it
    // knows the folder is its own, or the running game's lines would be lost.
    EXPECT_EQ(ReadFile(data / "clawcrane.log"), "[info] the running game's own lines\n");
    // Once it has gone, the folder is free again.
    first.Release();
    r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string(), "--assets",
                testing_support::ShippedAssets().string()});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AppRunTest, AHeadlessRunThatCouldNotSaveEndsWithOne) {
    // Two ways to make saving fail: the data folder's path is an ordinary file, so nothing can be
    // created under it, and a folder stands where prefs.json should be written. Both end with 1
    // and not 2, since the game did start.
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

// Whatever stands in the data folder under the names of its files, the game
// neither hangs nor crashes nor writes outside the folder: a store it cannot
// use is left alone (status 1, nothing saved), a damaged one is kept aside
// whole and the game starts fresh, and a log or analytics file it cannot
// write is named and done without.
TEST_F(AppRunTest, DamagedDataFoldersEndWithAClearMessageAndNeverHang) {
    // 100000 open brackets are far beyond the 512 levels named in the message. A parser that calls
    // itself for each level could run out of stack on them, so the depth has to be limited before
    // or during parsing.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Here the file itself is shallow and valid: one object whose "Data" is a string. The nesting
    // is inside that string and is met only when the saved text is parsed in its turn, so the text
    // alone is set aside and not the file.
    const std::string deepDocument = R"({"Data": "{\"Game\":{\"Level\":{\"Value\":)" + std::string(100000, '[') +
                                    std::string(100000, ']') + "}}}\"}";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int status;
        std::string message;   // in the terminal's errors
        const char* keptAside;  // a file in the folder holding the damaged store whole, or ""
    };
    const fs::path outside = dir / "outside.txt";
    const auto Pipe = [](const char* name) {
        return [name](const fs::path& d) { ASSERT_EQ(::mkfifo((d / name).c_str(), 0644), 0); };
    };
    // The size case creates an empty store and stretches it to 17 << 20 = 17825792 bytes, above
    // the 16777216 (16 << 20) allowed. /dev/zero never ends, so a game that read such a store to
    // its end would hang. Opening a pipe that nobody else has open can block as well.
    const std::vector<Case> cases = {
        {"store nested too deep", [&](const fs::path& d) { std::ofstream(d / "prefs.json") << deep; }, 0,
         "prefs.json could not be read: it is nested deeper than 512 levels; it was moved to", "prefs.json.corrupt"},
        {"save document nested too deep", [&](const fs::path& d) { std::ofstream(d / "prefs.json") << deepDocument; }, 0,
         "the text is nested deeper than 512 levels. The stored text is kept under \"Data.corrupt\"", ""},
        {"store too large", [](const fs::path& d) { fs::resize_file((std::ofstream(d / "prefs.json"), d / "prefs.json"), 17u << 20); },
         0, "more than the 16777216 a data file may; it was moved to", "prefs.json.corrupt"},
        {"store linked to /dev/zero", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "prefs.json"); }, 1,
         "prefs.json cannot be read (it is a device, not a file); it is left as it is", ""},
        {"store is a pipe", Pipe("prefs.json"), 1,
         "prefs.json cannot be read (it is a pipe, not a file)", ""},
        {"temporary file is a pipe", Pipe("prefs.json.tmp"), 0,
         "", ""},
        {"temporary file links outside", [&](const fs::path& d) { fs::create_symlink(outside, d / "prefs.json.tmp"); }, 0,
         "", ""},
        {"log is a pipe", Pipe("clawcrane.log"), 0,
         "cannot write the log file " + (fs::path("DATA") / "clawcrane.log").string() + " (it is a pipe, not a file)", ""},
        {"log links outside", [&](const fs::path& d) { fs::create_symlink(outside, d / "clawcrane.log"); }, 0,
         "(it is a symbolic link, which is never written through)", ""},
        {"analytics file is a pipe", Pipe("analytics.jsonl"), 0, "analytics.jsonl: it is a pipe, not a file", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path data = dir / ("data" + std::to_string(n++));
        fs::create_directories(data);
        // Written afresh for each case, so a write through one of the links shows up in that case
        // alone.
        std::ofstream(outside) << "not the game's";
        c.make(data);
        // Where the file system makes no pipes (node's), their cases show nothing.
        const bool pipeCase = std::string(c.name).find("pipe") != std::string::npos;
        bool madeAPipe = false;
        for (const char* name : {"prefs.json", "prefs.json.tmp", "clawcrane.log", "analytics.jsonl"})
            madeAPipe = madeAPipe || fs::is_fifo(fs::symlink_status(data / name));
        if (pipeCase && !madeAPipe) continue;
        std::string before;
        // Read only when it is a regular file: reading /dev/zero would never end, and opening a
        // pipe without a writer would block the test itself.
        if (fs::is_regular_file(data / "prefs.json")) before = ReadFile(data / "prefs.json");
        RunResult r = RunApp({"--headless", "--frames", "5", "--seed", "1", "--data-dir", data.string(), "--assets",
                              testing_support::ShippedAssets().string()},
                             true);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        std::string message = c.message;
        // The cases are built before their folders have names, so DATA is replaced here by the
        // real path. The search is case-sensitive, so "Data.corrupt" in another message is left
        // alone.
        if (const size_t at = message.find("DATA"); at != std::string::npos) message.replace(at, 4, data.string());
        EXPECT_NE(r.err.find(message), std::string::npos) << c.name << ": " << r.err;
        if (c.status == 1) {
            EXPECT_NE(r.err.find("progress was not saved"), std::string::npos) << c.name << ": " << r.err;
        }
        // The first character decides whether there is a name, so keptAside must never be null.
        // The whole text is compared, since a cut-off copy would not count as kept.
        if (*c.keptAside) {
            EXPECT_EQ(ReadFile(data / c.keptAside), before) << c.name;
        }
        EXPECT_EQ(ReadFile(outside), "not the game's") << c.name;
        if (c.status == 0) {
            // The game went on and saved into a store of its own.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "prefs.json"))) << c.name;
            // With exceptions turned off, parse returns a discarded value for broken text. That is
            // not an object, so half-written JSON fails the expectation instead of throwing.
            EXPECT_TRUE(nlohmann::json::parse(ReadFile(data / "prefs.json"), nullptr, false).is_object()) << c.name;
        }
    }
}

// --level N is 1-based and bounded by the game's level count, named in the error.
TEST_F(AppRunTest, ALevelOutsideTheGamesLevelsIsAUsageErrorNamingTheRange) {
    const std::string assets = testing_support::ShippedAssets().string();
    // 0 and 101 are the nearest values outside 1 to 100. 99999999999 does not fit in 32 bits, so
    // it must be refused as a number and not be cut down to some level that exists.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "--level needs a level from 1 to 100, got 0"},
        {"-4", "--level needs a level from 1 to 100, got -4"},
        {"101", "--level needs a level from 1 to 100, got 101"},
        {"two", "--level needs a whole number, got 'two'"},
        {"99999999999", "--level needs a whole number, got '99999999999'"},
    };
    for (const auto& [value, message] : cases) {
        RunResult r = RunApp({"--headless", "--frames", "1", "--level", value, "--data-dir", (dir / "data").string(),
                              "--assets", assets});
        EXPECT_EQ(r.status, 2) << value;
        EXPECT_EQ(r.err, "clawcrane: " + message + " (see --help)\n") << value;
        EXPECT_EQ(r.out.find("headless run"), std::string::npos) << value;  // no frame ran
    }
    // Level 2 is inside the range, so this refusal comes from the chosen scene and not from the
    // number.
    RunResult machine = RunApp({"--headless", "--frames", "1", "--scene", "ClawMachine", "--level", "2", "--data-dir",
                                (dir / "data").string(), "--assets", assets});
    EXPECT_EQ(machine.status, 2);
    EXPECT_NE(machine.err.find("the scene ClawMachine does not hold"), std::string::npos) << machine.err;
}

TEST_F(AppRunTest, LevelStartsPlayThereAndTheBotReportsThatLevel) {
    const fs::path data = dir / "data";
    RunResult r = RunApp({"--headless", "--autoplay", "--levels", "1", "--level", "7", "--seed", "2", "--date",
                          "2027-01-02", "--data-dir", data.string(), "--assets",
                          testing_support::ShippedAssets().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("daily reward: day 1 of 7", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nlevel 7: "), std::string::npos) << r.out;
}

// The bot takes the daily reward as a player does: once on a date, with the
// streak going on the next day, whatever runs come between.
TEST_F(AppRunTest, TheDailyRewardIsTakenOncePerDateAcrossRuns) {
    const fs::path data = dir / "data";
    // The runs share one data folder, so each finds what the one before saved. Only the first line
    // is returned: the reward when one was taken, otherwise the level's line. Without a line
    // break, find gives npos and substr returns the whole text.
    auto run = [&](const std::string& date) {
        RunResult r = RunApp({"--headless", "--autoplay", "--levels", "1", "--seed", "4", "--date", date, "--data-dir",
                              data.string(), "--assets", testing_support::ShippedAssets().string()});
        EXPECT_EQ(r.status, 0) << r.err;
        const size_t end = r.out.find('\n');
        return r.out.substr(0, end);
    };
    EXPECT_EQ(run("2027-01-02"), "daily reward: day 1 of 7, +10 coins (coins 10)");
    EXPECT_EQ(run("2027-01-02").rfind("level ", 0), 0u);  // the same day: no panel, straight to play
    EXPECT_EQ(run("2027-01-01").rfind("level ", 0), 0u);  // the clock set back
    // The date is one day past the last reward, so the streak goes to day 2. The coin total is
    // left open, as the levels played in between may have changed it.
    const std::string next = run("2027-01-03");
    EXPECT_EQ(next.rfind("daily reward: day 2 of 7, +15 coins (coins ", 0), 0u) << next;
    EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--date", "2027-02-30"}).status, 2);
}

// The start-up check reads the shipped hundred-level table whole: a level
// missing at its end, or one in a pit there is no template for, stops the
// start with the file, the line and the cell named.
TEST_F(AppRunTest, TheStartUpCheckNamesWhereTheShippedTableFallsShort) {
    const fs::path assets = dir / "assets";
    // The table is altered in a copy, so the shipped assets stay as they are; without recursive
    // the subfolder holding the table would not be copied.
    fs::copy(testing_support::ShippedAssets(), assets, fs::copy_options::recursive);
    const fs::path table = assets / "Resources/Levels/LevelTable.csv";
    const std::string shipped = ReadFile(table);
    struct Case {
        std::string text;
        std::string problem;
    };
    std::string shortTable = shipped.substr(0, shipped.rfind("\n100,"));
    std::string otherPit = shipped;
    otherPit.replace(otherPit.find("\n50,") + 1, otherPit.find('\n', otherPit.find("\n50,") + 1) - otherPit.find("\n50,") - 1,
                     "50,12,MoonPit,Duck,3,TRUE");
    const Case cases[] = {
        {shortTable, "Levels/LevelTable.csv: line 101: the table ends after 100 lines, but 100 levels are expected"},
        {otherPit, "Levels/LevelTable.csv: line 51, cell 3: no pit named 'MoonPit' among the level templates"},
    };
    for (const Case& c : cases) {
        std::ofstream(table, std::ios::binary | std::ios::trunc) << c.text;
        RunResult r = RunApp({"--headless", "--frames", "1", "--data-dir", (dir / "data").string(), "--assets", assets.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    }
}

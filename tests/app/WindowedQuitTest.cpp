// Ctrl+C in the terminal and SIGTERM from the system end the windowed game
// within a second, with what it holds saved and status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "TestHarness.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Program() {
    const char* dir = std::getenv("CLAW_TEST_BINARY_DIR");
    return (dir ? fs::path(dir) : testing_support::SourceDir() / "build").string() + "/clawcrane";
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Waits for the child for up to `limit`; true with its status when it ended.
bool WaitFor(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(WindowedQuitTest, ASignalEndsTheWindowedGameWithinASecondSavedAndWithZero) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig == SIGINT ? "SIGINT" : "SIGTERM");
        const fs::path dir = testing_support::MakeTempDir("quit");
        const std::string program = Program(), data = (dir / "data").string();
        const char* argv[] = {program.c_str(), "--data-dir", data.c_str(), "--size", "360x640", nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        // Playing: the first level has started (the log says so) before the signal comes.
        const auto started = std::chrono::steady_clock::now();
        while (ReadFile(dir / "data" / "clawcrane.log").find("Level_1") == std::string::npos &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(pid, sig), 0);
        int status = 0;
        const bool ended = WaitFor(pid, std::chrono::milliseconds(1000), status);
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended) << "still running a second after the signal";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The way out is the one a closed window takes: components write what they hold, then the store.
        EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
        EXPECT_NE(ReadFile(dir / "data" / "clawcrane.log").find("stopped by a signal"), std::string::npos);
        fs::remove_all(dir);
    }
}

}  // namespace

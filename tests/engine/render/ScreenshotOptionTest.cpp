/*
 * Runs the built program through the shell and judges its --screenshot option from outside, by
 * exit status, printed text and the PNG's header. Each test works in a temporary folder and sends
 * both output streams to out.txt there. The tests that draw are skipped when DISPLAY is unset; the
 * refusal test runs without one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "TestHarness.h"

namespace {

// Width and height from a PNG's header, or zeros when it is not one.
std::pair<int, int> PngSize(const std::string& path) {
    // A PNG has 8 signature bytes, then 8 for the first chunk's length and type, so width starts
    // at byte 16 and height at 20. A missing or shorter file fails the read and gives zeros.
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), sizeof h);
    if (!f || h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG numbers are big-endian: bytes 0, 0, 2, 208 give 2 * 256 + 208 = 720.
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be(16), be(20)};
}

std::string Program() {
    const char* dir = std::getenv("CLAW_TEST_BINARY_DIR");
    return (dir ? std::filesystem::path(dir) : testing_support::SourceDir() / "build").string() + "/clawcrane";
}

TEST(ScreenshotOptionTest, WritesA720By1280Png) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to draw on";
    auto dir = testing_support::MakeTempDir("shot");
    std::string png = (dir / "shot.png").string();
    std::string cmd = "'" + Program() + "' --screenshot '" + png + "' --frames 3 --data-dir '" + (dir / "data").string() +
                      "' > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(PngSize(png), std::make_pair(720, 1280));
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotOptionTest, AnUnwritableFileFailsWithItsName) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to draw on";
    auto dir = testing_support::MakeTempDir("shot-bad");
    std::string png = (dir / "missing-folder" / "shot.png").string();
    std::string out = (dir / "out.txt").string();
    std::string cmd = "'" + Program() + "' --screenshot '" + png + "' --frames 1 --data-dir '" + (dir / "data").string() +
                      "' > '" + out + "' 2>&1";
    // A program that could not be started would also give a nonzero status, so the output must
    // name the file too.
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::ifstream f(out);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("missing-folder/shot.png"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(ScreenshotOptionTest, IsRefusedWithHeadless) {
    auto dir = testing_support::MakeTempDir("shot-headless");
    std::string out = (dir / "out.txt").string();
    std::string cmd = "'" + Program() + "' --headless --screenshot '" + (dir / "x.png").string() + "' > '" + out + "' 2>&1";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked before
    // comparing with 2.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
    std::ifstream f(out);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("leave out --headless"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace

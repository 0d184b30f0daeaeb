#pragma once
// The program's options. An unknown or malformed option is an error that the
// caller prints alone, as ErrorLine gives it, and answers with status 2.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::optional<int> date;  // --date YYYY-MM-DD as a day number (0 is 1970-01-01)
    std::string assetsDir;
    std::string scene;       // scene name from the build list
    bool autoplay = false;
    std::optional<int> levels;
    std::optional<int> level;  // --level N: the level to start at, 1-based as the label shows it
    std::optional<int> plays;
    bool noBoosts = false;  // --no-boosts: the bot buys no continue and no golden claw
    std::optional<double> fps;  // frames per second: the headless step, the window's cap
    std::string screenshot;  // PNG file to write
    int width = 0, height = 0;  // --size WxH of the window or screenshot; 0 when not given
    bool verbose = false;       // information lines on the terminal too
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was sound
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// The one line a command-line error prints: the problem, and where the options are told.
std::string ErrorLine(const std::string& error);

}  // namespace app

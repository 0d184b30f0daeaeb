/*
 * Turns the argument list into an Options value or the text of the first problem met. A table maps
 * each option's name to whether it takes a value and to a function that checks the text and stores
 * it; ParseCommandLine settles name and value for each argument, then hands the value to that
 * function. Parsing stops at the first error with the earlier options already stored, so a caller
 * must look at the error before it uses the options. Nothing here prints or exits: error line and
 * help come back as strings.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "game/core/DailyReward.h"

namespace app {

namespace {
// At 4 frames per second a step is 0.25 s. Both limits are also typed out in the --fps error text
// and in Usage, so a change here has to be made there too.
constexpr double kMinFps = 4;
constexpr double kMaxFps = 1000;

// Reads the whole string or fails: spaces, a leading plus and a number too large for T are
// refused. `out` may be written even on failure, so use it only after true.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // The end test refuses trailing text: "12abc" reads 12 and stops at the "a", short of the end.
    return r.ec == std::errc() && r.ptr == end;
}

// "1920x1080": two positive sizes a screen could have.
bool ParseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x: "1080x1920" gives "1080" and "1920", while "10x20x30" leaves "20x30",
    // which is no number and fails.
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    constexpr int kLargest = 16384;
    // Both numbers are read before the ranges are tested, so "1080x0" returns false with w already
    // set to 1080.
    return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0 && w <= kLargest &&
           h <= kLargest;
}

struct OptionSpec {
    bool takesValue;
    // Flags get an empty string here and ignore it.
    std::function<std::string(Options&, const std::string&)> apply;  // error text or empty
};

// Built on the first call and kept for the rest of the run. Names match exactly, so --level and
// --levels stay apart and no abbreviation is accepted.
const std::map<std::string, OptionSpec>& Specs() {
    static const std::map<std::string, OptionSpec> specs = {
        {"--headless", {false, [](Options& o, const std::string&) { o.headless = true; return std::string(); }}},
        {"--autoplay", {false, [](Options& o, const std::string&) { o.autoplay = true; return std::string(); }}},
        {"--help", {false, [](Options& o, const std::string&) { o.help = true; return std::string(); }}},
        {"--verbose", {false, [](Options& o, const std::string&) { o.verbose = true; return std::string(); }}},
        {"--no-boosts", {false, [](Options& o, const std::string&) { o.noBoosts = true; return std::string(); }}},
        {"--size", {true, [](Options& o, const std::string& v) {
             if (!ParseSize(v, o.width, o.height))
                 return "--size needs a width and a height in pixels, like 1080x1920, got '" + v + "'";
             return std::string();
         }}},
        {"--seconds", {true, [](Options& o, const std::string& v) {
             double d = 0;
             // from_chars accepts "inf" and "nan", and a nan would slip past d < 0, hence
             // isfinite. Zero is allowed: a headless run then stops before its first frame.
             if (!ParseNumber(v, d) || !std::isfinite(d) || d < 0) return "--seconds needs a number of seconds, got '" + v + "'";
             o.seconds = d;
             return std::string();
         }}},
        {"--frames", {true, [](Options& o, const std::string& v) {
             long long n = 0;
             if (!ParseNumber(v, n) || n < 0) return "--frames needs a whole number, got '" + v + "'";
             o.frames = n;
             return std::string();
         }}},
        {"--seed", {true, [](Options& o, const std::string& v) {
             unsigned long long n = 0;
             // The type is unsigned, so a minus sign fails to parse instead of wrapping to a huge
             // seed.
             if (!ParseNumber(v, n)) return "--seed needs a whole number, got '" + v + "'";
             o.seed = n;
             return std::string();
         }}},
        {"--date", {true, [](Options& o, const std::string& v) {
             // "none": a run without a calendar, which offers no daily reward.
             o.date = v == "none" ? std::optional<int>(DailyReward::NoCalendar) : DailyReward::ParseDate(v);
             // An empty optional from ParseDate marks a refused date; "none" has already put a
             // value there and passes.
             if (!o.date)
                 return "--date needs a calendar date from 1970 on, like 2027-01-31, or none, got '" + v + "'";
             return std::string();
         }}},
        {"--levels", {true, [](Options& o, const std::string& v) {
             int n = 0;
             // Zero is refused because AttachBot passes 0 to the bot when the option is absent.
             if (!ParseNumber(v, n) || n <= 0) return "--levels needs a positive whole number, got '" + v + "'";
             o.levels = n;
             return std::string();
         }}},
        {"--level", {true, [](Options& o, const std::string& v) {
             int n = 0;
             // The range (1 to the game's level count) is checked once the game is loaded.
             if (!ParseNumber(v, n)) return "--level needs a whole number, got '" + v + "'";
             o.level = n;
             return std::string();
         }}},
        {"--plays", {true, [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n <= 0) return "--plays needs a positive whole number, got '" + v + "'";
             o.plays = n;
             return std::string();
         }}},
        {"--fps", {true, [](Options& o, const std::string& v) {
             double d = 0;
             // Slower frames would pass the longest frame the engine plays (a third of a second).
             if (!ParseNumber(v, d) || !std::isfinite(d) || d < kMinFps || d > kMaxFps)
                 return "--fps needs a frame rate from 4 to 1000 frames per second, got '" + v + "'";
             // SettingsFor divides 1 by this for the headless step, so the lower limit also keeps
             // zero out; 50 gives steps of 0.02 s.
             o.fps = d;
             return std::string();
         }}},
        {"--data-dir", {true, [](Options& o, const std::string& v) { o.dataDir = v; return std::string(); }}},
        {"--assets", {true, [](Options& o, const std::string& v) { o.assetsDir = v; return std::string(); }}},
        {"--scene", {true, [](Options& o, const std::string& v) { o.scene = v; return std::string(); }}},
        {"--screenshot", {true, [](Options& o, const std::string& v) { o.screenshot = v; return std::string(); }}},
    };
    return specs;
}
}  // namespace

// Expects the arguments without the program's name. When an option is repeated the later value
// overwrites the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        // Tells "--seed=" from "--seed": the first has an empty value and is refused below, the
        // second takes the next argument.
        bool inlineValue = false;
        // Only the first equals sign splits, so "--data-dir=a=b" keeps "a=b" as its value.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "-h") name = "--help";  // the short form people try first
        auto it = Specs().find(name);
        if (it == Specs().end()) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return r;
            }
            // Moves i onto the value, so the loop's own step then passes it.
            value = args[++i];
            // "--data-dir --headless" is a missing value, not a folder named "--headless".
            if (value.rfind("--", 0) == 0) {
                // Only a separate value is tested: "--data-dir=--odd" is accepted. A single dash
                // passes too, so "--frames -5" gets the message of --frames itself.
                r.error = name + " needs a value, but the next argument is the option '" + value + "'";
                return r;
            }
        } else if (!it->second.takesValue && inlineValue) {
            r.error = name + " takes no value";
            return r;
        }
        // Text options such as --scene check nothing themselves, and an empty string in Options
        // means not given, so an empty value would be silently ignored.
        if (it->second.takesValue && value.empty()) {
            r.error = name + " needs a value, got an empty one";
            return r;
        }
        r.error = it->second.apply(r.options, value);
        if (!r.error.empty()) return r;
    }
    // Tested after the loop so that the order of the two does not matter; presence counts, even
    // with a value of 0.
    if (r.options.seconds && r.options.frames) r.error = "give --seconds or --frames, not both";
    return r;
}

// Ends in its own newline, so callers stream it as it is.
std::string ErrorLine(const std::string& error) { return "clawcrane: " + error + " (see --help)\n"; }

std::string Usage() {
    // Defaults and ranges are plain text here, such as the 5 plays that AttachBot falls back to;
    // they do not follow the code when it changes.
    return "usage: clawcrane [-h | --help] [--headless] [--seconds S | --frames N] [--data-dir DIR] [--seed N]\n"
           "                 [--date YYYY-MM-DD] [--assets DIR] [--scene NAME] [--level N] [--autoplay]\n"
           "                 [--levels N] [--no-boosts] [--plays N] [--fps N] [--screenshot FILE]\n"
           "                 [--size WxH] [--verbose]\n"
           "  -h, --help        print this help and exit\n"
           "  --headless        run without a window (fixed frames of 1/60 s, or 1/N s with --fps)\n"
           "  --seconds S       stop after S seconds of game time\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    where progress and settings are kept\n"
           "                    (default $XDG_DATA_HOME/clawcrane or ~/.local/share/clawcrane;\n"
           "                    ./.clawcrane where HOME is empty too)\n"
           "  --seed N          seed of the game's random numbers\n"
           "  --date YYYY-MM-DD the game's today, for the daily reward (the system clock's by default;\n"
           "                    none: no daily reward this run)\n"
           "  --assets DIR      the asset folder (found next to the program by default)\n"
           "  --scene NAME      start in this scene of the build list (ClawMachine: the coin-operated machine)\n"
           "  --level N         start play at level N (1 to the game's level count); the stored\n"
           "                    level moves there, as the debug console's level change does\n"
           "  --autoplay        let the bot play; with --plays N, N plays of the claw machine (default 5)\n"
           "  --no-boosts       the bot plays each level on its own moves: no continue, no golden claw\n"
           "  --fps N           frames per second: headless, every frame advances 1/N s of game time;\n"
           "                    in a window, the frame rate is held at or below N (4 to 1000)\n"
           "  --screenshot FILE draw N frames (--frames, default 60) offscreen (720x1280, or --size)\n"
           "                    and write them to FILE as a PNG\n"
           "  --size WxH        the window's or the screenshot's size in pixels, e.g. 1920x1080;\n"
           "                    the portrait game keeps its shape inside, with a backdrop around it\n"
           "  --verbose         print information lines too (warnings and errors always show;\n"
           "                    every line goes to clawcrane.log in the data folder)\n";
}

}  // namespace app

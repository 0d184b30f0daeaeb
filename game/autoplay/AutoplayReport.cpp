/*
 * Turns the bot's record of level ends into win and loss counts, catch percentages and
 * fixed-format text. Nothing is cached: wins and losses are recounted from the levels list at each
 * call. The overall catch percentage comes from the report's own running totals, while the
 * per-level lines add up the tallies stored in each record.
 */
#include "game/autoplay/AutoplayReport.h"

#include <cmath>
#include <map>

int AutoplayReport::Won() const {
    int n = 0;
    for (const LevelResult& r : levels) n += r.won ? 1 : 0;
    return n;
}

int AutoplayReport::Lost() const { return static_cast<int>(levels.size()) - Won(); }

int AutoplayReport::CatchSuccessPercent() const {
    if (catches <= 0) return 0;
    // The 100.0 keeps the division in floating point. 1 held of 8 gives 12.5, which lround takes
    // up to 13.
    return static_cast<int>(std::lround(100.0 * catchesHeld / catches));
}

std::string AutoplayReport::LevelLine(const LevelResult& r) {
    return "level " + std::to_string(r.level) + ": " + (r.won ? "won" : "lost") + ", " + std::to_string(r.movesUsed) +
           " of " + std::to_string(r.movesTotal) + " moves used, " + std::to_string(r.catchesHeld) + " catches held, " +
           std::to_string(r.stars) + " stars, +" + std::to_string(r.coins) +
           " coins (coins " + std::to_string(r.wallet) + ")";
}

std::string AutoplayReport::SummaryLine() const {
    return std::to_string(levels.size()) + " levels: " + std::to_string(Won()) + " won, " + std::to_string(Lost()) +
           " lost; catch success " + std::to_string(CatchSuccessPercent()) + "%";
}

std::vector<std::string> AutoplayReport::LevelSummaryLines() const {
    struct Tally {
        int played = 0, won = 0, catches = 0, held = 0, stuck = 0;
    };
    // Being ordered, the map yields the lines by ascending level number; a level's first record
    // creates its tally at zero.
    std::map<int, Tally> byLevel;
    for (const LevelResult& r : levels) {
        Tally& t = byLevel[r.level];
        ++t.played;
        t.won += r.won ? 1 : 0;
        t.catches += r.catches;
        t.held += r.catchesHeld;
        t.stuck += r.toysStuck;
    }
    std::vector<std::string> lines;
    for (const auto& [level, t] : byLevel) {
        // Divides the sums, so a play with more catches weighs more: 1 of 1 and 1 of 3 give 50,
        // not 67.
        const int success = t.catches > 0 ? static_cast<int>(std::lround(100.0 * t.held / t.catches)) : 0;
        lines.push_back("level " + std::to_string(level) + ": " + std::to_string(t.played) + " played, " +
                        std::to_string(t.won) + " won; catch success " + std::to_string(success) + "%; " +
                        std::to_string(t.stuck) + " toys stuck in the chute");
    }
    return lines;
}

#include "game/autoplay/AutoplayReport.h"

#include <cmath>

int AutoplayReport::Won() const {
    int n = 0;
    for (const LevelResult& r : levels) n += r.won ? 1 : 0;
    return n;
}

int AutoplayReport::Lost() const { return static_cast<int>(levels.size()) - Won(); }

int AutoplayReport::CatchSuccessPercent() const {
    if (catches <= 0) return 0;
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

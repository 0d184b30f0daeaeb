#pragma once
// What the autoplay bot has seen: one record per level end and the catch
// tally, and the lines it prints for them. Balancing tools read these lines,
// so their wording stays fixed whatever the numbers.
#include <string>
#include <vector>

struct LevelResult {
    int level = 0;  // counted from 1
    bool won = false;
    int movesUsed = 0;
    int movesTotal = 0;
    int catchesHeld = 0;
    int stars = 0;   // 0 for a loss
    int coins = 0;   // paid in the level: goal toys and the win bonus
    int wallet = 0;  // the balance after it
};

class AutoplayReport {
public:
    std::vector<LevelResult> levels;
    int catches = 0;      // catch cycles started
    int catchesHeld = 0;  // catches after which a toy passed the collector
    int unfinishedCycles = 0;

    int Won() const;
    int Lost() const;
    // Whole percent of catches held, 0 before the first catch.
    int CatchSuccessPercent() const;

    static std::string LevelLine(const LevelResult& r);
    std::string SummaryLine() const;
};

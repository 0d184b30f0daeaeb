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
    int catches = 0;     // catch cycles started in this level
    int toysStuck = 0;   // toys that lay in the chute for AutoplayReport::stuckSeconds or more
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

    static constexpr float stuckSeconds = 3.0f;

    static std::string LevelLine(const LevelResult& r);
    std::string SummaryLine() const;
    // One line per level number, in order, over all its plays:
    // "level 3: 5 played, 3 won; catch success 48%; 0 toys stuck in the chute".
    std::vector<std::string> LevelSummaryLines() const;
};

/*
 * Checks the wording and arithmetic of the autoplay report without an engine. Results are filled
 * in by hand, turned into text by the report and compared with whole lines, so a changed word
 * fails as surely as a wrong count. The cases cover a single level, the summary of a run, and the
 * totals grouped by level.
 */
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayReport.h"

namespace {

// Fields a case leaves out take their defaults; the second case relies on this for its zero
// catches, stars and coins.
struct LineCase {
    LevelResult result;
    const char* line;
};

TEST(AutoplayReportTest, LevelLinesKeepTheirWordingForEveryCount) {
    const LineCase cases[] = {
        {{.level = 1, .won = true, .movesUsed = 4, .movesTotal = 6, .catchesHeld = 3, .stars = 2, .coins = 12, .wallet = 40}, "level 1: won, 4 of 6 moves used, 3 catches held, 2 stars, +12 coins (coins 40)"},
        {{.level = 3, .won = false, .movesUsed = 7, .movesTotal = 7}, "level 3: lost, 7 of 7 moves used, 0 catches held, 0 stars, +0 coins (coins 0)"},
        {{.level = 10, .won = true, .movesUsed = 1, .movesTotal = 10, .catchesHeld = 1, .stars = 3, .coins = 12, .wallet = 1234}, "level 10: won, 1 of 10 moves used, 1 catches held, 3 stars, +12 coins (coins 1234)"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(AutoplayReport::LevelLine(c.result), c.line);
}

TEST(AutoplayReportTest, SummaryCountsLevelsAndRoundsTheCatchShare) {
    AutoplayReport report;
    report.levels = {{1, true, 4, 6, 3}, {2, false, 6, 6, 1}, {2, true, 3, 6, 2}};
    // The share comes from these two totals, not from the levels: their held catches add up to 6,
    // and 6 of 17 would give 35%.
    report.catches = 17;
    report.catchesHeld = 7;  // 41.2 %
    EXPECT_EQ(report.SummaryLine(), "3 levels: 2 won, 1 lost; catch success 41%");
    report.catchesHeld = 8;  // 47.06 %
    EXPECT_EQ(report.CatchSuccessPercent(), 47);
}

TEST(AutoplayReportTest, NoCatchesIsNoSuccessRatherThanADivisionByZero) {
    AutoplayReport report;
    report.levels = {{1, false, 0, 6, 0}};
    EXPECT_EQ(report.SummaryLine(), "1 levels: 0 won, 1 lost; catch success 0%");
}

TEST(AutoplayReportTest, PerLevelLinesFollowTheSummaryInLevelOrder) {
    AutoplayReport report;
    // level, won, moves used, moves, held, catches, stuck
    report.levels = {{3, false, 7, 7, 2, 7, 1}, {1, true, 4, 6, 2, 4, 0}, {3, true, 5, 7, 3, 5, 0},
                     {3, false, 7, 7, 1, 7, 0}};
    // The three results for level 3 are merged: held 2 + 3 + 1 = 6, catches 7 + 5 + 7 = 19, stuck
    // 1. Level 1 was entered second but comes out first. As 31.6 becomes 32, this is the case that
    // tells rounding from cutting off.
    const std::vector<std::string> lines = report.LevelSummaryLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "level 1: 1 played, 1 won; catch success 50%; 0 toys stuck in the chute");
    // 6 of 19 catches held: 31.6 %
    EXPECT_EQ(lines[1], "level 3: 3 played, 1 won; catch success 32%; 1 toys stuck in the chute");
    // A level without catches must give 0% here as well, apart from the same guard in the summary.
    report.levels = {{2, false, 0, 6, 0, 0, 0}};
    EXPECT_EQ(report.LevelSummaryLines()[0], "level 2: 1 played, 0 won; catch success 0%; 0 toys stuck in the chute");
}

}  // namespace

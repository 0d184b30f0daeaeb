#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/Album.h"

namespace {

LevelInfo Row(const std::string& pit, std::vector<std::string> kinds) {
    LevelInfo row;
    row.pit = pit;
    for (auto& kind : kinds) row.items.push_back({kind, "1", "TRUE"});
    return row;
}

// A kind belongs to the pit that brings it into play; a pit that brings
// nothing new has no set; a table without pits takes them in turn.
TEST(AlbumTest, EachPitsSetHoldsTheKindsItBringsIntoPlay) {
    const std::vector<std::string> pits = {"CandyPit", "OceanPit", "JunglePit"};
    const std::vector<LevelInfo> table = {
        Row("CandyPit", {"Duck", "Bear"}), Row("CandyPit", {"Bear", "Cat"}),
        Row("OceanPit", {"Duck", "Whale"}), Row("JunglePit", {"Cat", "Bear"}),  // nothing new
        Row("CandyPit", {"Frog"}),  // a later Candy level adds to Candy's set
    };
    const std::vector<AlbumSet> sets = Album::SetsOf(table, pits);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].pit, "CandyPit");
    EXPECT_EQ(sets[0].kinds, (std::vector<std::string>{"Duck", "Bear", "Cat", "Frog"}));
    EXPECT_EQ(sets[1].pit, "OceanPit");
    EXPECT_EQ(sets[1].kinds, std::vector<std::string>{"Whale"});

    const std::vector<AlbumSet> turns = Album::SetsOf({Row("", {"Duck"}), Row("", {"Cat"}), Row("", {"Duck"})}, pits);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[1].pit, "OceanPit");
    EXPECT_TRUE(Album::SetsOf(table, {}).empty());
}

TEST(AlbumTest, TheFillCountsKindsAndCompleteSets) {
    const std::vector<AlbumSet> sets = {{"CandyPit", {"Duck", "Bear"}}, {"OceanPit", {"Whale"}}};
    struct Case {
        std::vector<std::string> caught;
        int toys, sets;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0}, {{"Duck"}, 1, 0}, {{"Whale"}, 1, 1}, {{"Duck", "Bear", "Whale"}, 3, 2},
        {{"Robot", "Duck", "Duck"}, 1, 0},  // a kind no set holds (a machine's own prize) counts nowhere
    };
    for (const Case& c : cases) {
        const AlbumFill fill = Album::FillOf(sets, c.caught);
        EXPECT_EQ(fill.toys, c.toys);
        EXPECT_EQ(fill.sets, c.sets);
        EXPECT_EQ(fill.toysTotal, 3);
        EXPECT_EQ(fill.setsTotal, 2);
    }
    EXPECT_EQ(Album::SummaryLine({14, 24, 2, 6}), "album: 14 of 24 toys, 2 of 6 sets complete");
    for (const char* name : {"Duck(Clone)", "Duck", "Duck(Clone)(Clone)"}) EXPECT_EQ(Album::KindOf(name), "Duck") << name;
}

}  // namespace

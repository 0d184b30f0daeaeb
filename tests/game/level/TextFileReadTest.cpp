/*
 * Checks how comma-separated level text becomes a list of LevelInfo, at three depths. Single lines
 * go straight into ParseTable through a table of cases, then whole texts with header lines, faults
 * and missing rows do the same. After that a TextFileRead component reads in-memory assets, taking
 * its level count from a GameC that has to exist before the reader wakes. The last test loads the
 * shipped table and measures its content rather than the parser. Describe turns a parsed table
 * into one string, so most whole-table checks are a single comparison that also prints well on
 * failure.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "game/core/GameC.h"
#include "game/level/TextFileRead.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// One level line, read as the only level of a table without header lines.
struct LineCase {
    // Becomes the test's name suffix through the generator at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    std::string line;
    // Separate from kept, because a line can fail and still leave its level: "1,5,ToyA,3" reports
    // an error, yet the level stays with 5 moves and no items.
    bool ok;              // read without an error
    bool kept;            // the level is in the table
    // Compared only when kept is true, as are the items; the rejected lines just carry 0 and {}.
    int moves;
    std::vector<std::vector<std::string>> items;
};

// Writes one line per level, such as "7:5 [ToyA|3|TRUE]" for id 7 with 5 moves. The pit is left
// out, and three cells are read from each item without a size check, so items must hold whole
// groups.
std::string Describe(const std::vector<LevelInfo>& t) {
    std::string r;
    for (auto& l : t) {
        r += std::to_string(l.id) + ":" + std::to_string(l.moves);
        for (auto& i : l.items) r += " [" + i[0] + "|" + i[1] + "|" + i[2] + "]";
        r += "\n";
    }
    return r;
}

class LevelLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LevelLineTest, ReadsTheLineAsALevel) {
    const LineCase& c = GetParam();
    std::string error;
    auto table = TextFileRead::ParseTable(c.line, 0, 1, error);
    EXPECT_EQ(error.empty(), c.ok) << error;
    // An assertion rather than an expectation, since table[0] below must not be read from an empty
    // table.
    ASSERT_EQ(table.size(), c.kept ? 1u : 0u) << Describe(table);
    if (!c.kept) return;
    EXPECT_EQ(table[0].moves, c.moves);
    EXPECT_EQ(table[0].items, c.items);
}

using Items = std::vector<std::vector<std::string>>;
// Only the id and the moves are parsed as numbers here: blanks, a tab, a plus sign and a carriage
// return around them are accepted, while a toy count of "x" is kept as text. The bounds are those
// of a 32-bit int, so 2147483648 fails and -2147483648 passes. A group cut short is an error that
// drops that group but keeps the ones before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LevelLineTest,
    ::testing::Values(
        LineCase{"TwoCells", "1,5", true, true, 5, {}},
        LineCase{"TrailingEmptyGroup", "2,6,ToyA,2,TRUE,ToyC,2,TRUE,,,", true, true, 6,
                 Items{{"ToyA", "2", "TRUE"}, {"ToyC", "2", "TRUE"}}},
        LineCase{"EmptyNameSkipsItsGroup", "1,5,,3,TRUE,ToyB,4,TRUE", true, true, 5, Items{{"ToyB", "4", "TRUE"}}},
        LineCase{"GroupLacksItsFlag", "1,5,ToyA,3", false, true, 5, {}},
        LineCase{"SecondGroupLacksItsCount", "1,5,ToyA,3,TRUE,ToyB", false, true, 5, Items{{"ToyA", "3", "TRUE"}}},
        LineCase{"CarriageReturnStaysInTheLastCell", "1,5,ToyA,3,TRUE\r", true, true, 5, Items{{"ToyA", "3", "TRUE\r"}}},
        LineCase{"SpacedAndSignedIntegers", " 7 ,\t+4\r,ToyA,x,true", true, true, 4, Items{{"ToyA", "x", "true"}}},
        LineCase{"NegativeMoves", "1,-2", true, true, -2, {}},
        LineCase{"EmptyLine", "", false, false, 0, {}},
        LineCase{"OneCell", "1", false, false, 0, {}},
        LineCase{"MovesNotANumber", "1,five,ToyA,1,TRUE", false, false, 0, {}},
        LineCase{"MovesWithTrailingText", "1,5x", false, false, 0, {}},
        LineCase{"IdBeyond32Bits", "2147483648,5", false, false, 0, {}},
        LineCase{"LowestInt", "-2147483648,5", true, true, 5, {}},
        LineCase{"OnlyASign", "1,-", false, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelTableTest, HeaderLinesAreSkippedAndLevelsAddressedByPosition) {
    const std::string text =
        "level,moves,toy,count,goal\n"
        "this header line is never looked at\n"
        "7,5,ToyA,3,TRUE,ToyB,4,FALSE\n"
        "3,6\n"
        "7,8\n"
        "not read: beyond the level count\n";
    std::string error;
    // Two header lines, then three levels. The id 7 comes twice and before 3, and the result keeps
    // both copies in file order: ids neither sort nor merge the levels.
    auto table = TextFileRead::ParseTable(text, 2, 3, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(Describe(table), "7:5 [ToyA|3|TRUE] [ToyB|4|FALSE]\n3:6\n7:8\n");
}

TEST(LevelTableTest, ABadLineStopsTheReadingAndKeepsTheLevelsBefore) {
    std::string error;
    // The empty second line is the fault. "3,7" is well formed but comes after it, so it must not
    // turn up in the table.
    auto table = TextFileRead::ParseTable("1,5\n\n3,7\n", 0, 3, error);
    EXPECT_EQ(Describe(table), "1:5\n");
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(LevelTableTest, TooFewLinesIsAnErrorAfterTheLevelsThatExist) {
    std::string error;
    // A final line feed leaves an empty last line, which is not a level.
    auto table = TextFileRead::ParseTable("h\n1,5\n2,6\n", 1, 4, error);
    EXPECT_EQ(Describe(table), "1:5\n2:6\n");
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
    // Without a final line feed there is no empty line to fail on, so running out of text gives a
    // different message.
    table = TextFileRead::ParseTable("h\n1,5", 1, 2, error);
    EXPECT_NE(error.find("ends after 2 lines"), std::string::npos) << error;
}

TEST(LevelTableTest, NoRowsGiveAnEmptyTableWithoutError) {
    std::string error;
    // The same empty text is an error when one level is asked for, as the EmptyLine case shows;
    // with none asked for, no line is read.
    EXPECT_TRUE(TextFileRead::ParseTable("", 0, 0, error).empty());
    EXPECT_TRUE(error.empty());
}

class TextFileReadTest : public EngineTest {
protected:
    TextAssetRef Text(const std::string& name, const std::string& text) {
        auto t = std::make_shared<TextAsset>();
        t->name = name;
        t->text = text;
        return t;
    }
    // The reader reads when it is created, so its fields go in before.
    TextFileRead* MakeReader(std::vector<TextAssetRef> files, int startFormRow) {
        GameObject* go = GameObject::Create("LevelTable");
        // Adding the component to an inactive object holds back its start until SetActive(true)
        // below.
        go->SetActive(false);
        auto* r = go->AddComponent<TextFileRead>();
        r->csvFiles = std::move(files);
        r->startFormRow = startFormRow;
        go->SetActive(true);
        return r;
    }
};

TEST_F(TextFileReadTest, ReadsAsManyLevelsAsTheGameControllerCountsFromTheLastAsset) {
    // Two levels are asked for although the asset holds three, so "3,7" must be missing from the
    // result.
    GameObject::Create("GameC")->AddComponent<GameC>()->levelsAmount = 2;
    // "Old" would parse just as well and give 9:9 twice, so the comparison below tells which asset
    // was read.
    auto* r = MakeReader({Text("Old", "x\n9,9\n9,9\n"), Text("Levels", "h\n1,5,ToyA,3,TRUE\n2,6\n3,7\n")}, 1);
    EXPECT_EQ(TextFileRead::Instance.Get(), r);
    EXPECT_EQ(r->rowAmount, 2);
    EXPECT_EQ(Describe(r->levelsInfo), "1:5 [ToyA|3|TRUE]\n2:6\n");
    r->ClearArray();
    EXPECT_TRUE(r->levelsInfo.empty());
    r->ReadDataWithFor();
    EXPECT_EQ(r->levelsInfo.size(), 2u);
}

TEST_F(TextFileReadTest, AnErrorNamesTheAssetAndTheLine) {
    GameObject::Create("GameC")->AddComponent<GameC>()->levelsAmount = 3;
    auto* r = MakeReader({Text("Levels/Broken", "1,5\n2,x\n3,7")}, 0);
    EXPECT_EQ(r->levelsInfo.size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Level table Levels/Broken, line 2"));
}

TEST_F(TextFileReadTest, WithoutAGameControllerTheTableStaysEmpty) {
    auto* r = MakeReader({Text("Levels", "1,5\n")}, 0);
    EXPECT_TRUE(r->levelsInfo.empty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no GameC"));
}

// The shipped table's own rules: a hundred levels in the six pits, the
// sixteen kinds, each kind met after the first ten levels a goal where it
// first comes, no more goal
// kinds than the cards' row shows, every level winnable on its moves, and a
// ramp from the first ten levels to the last.
TEST_F(TextFileReadTest, TheShippedTableHasAHundredLevelsOnARamp) {
    auto text = engine->System<ContentSystem>().LoadText("Levels/LevelTable");
    ASSERT_TRUE(text);
    std::string error;
    auto table = TextFileRead::ParseTable(text->text, 1, 100, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(table.size(), 100u);
    const std::vector<std::string> pits = {"CandyPit", "OceanPit", "JunglePit", "SnowPit", "DesertPit", "SpacePit"};
    std::vector<std::string> pitsMet;
    std::set<std::string> kinds;
    double firstBand = 0, lastBand = 0;  // moves per goal toy
    int firstGoals = 0, lastGoals = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const LevelInfo& level = table[i];
        ASSERT_NE(std::find(pits.begin(), pits.end(), level.pit), pits.end()) << "level " << i + 1 << ": " << level.pit;
        if (std::find(pitsMet.begin(), pitsMet.end(), level.pit) == pitsMet.end()) pitsMet.push_back(level.pit);
        int goals = 0, goalKinds = 0;
        for (auto& item : level.items) {
            // An unreadable count gives an empty result, so it is tested before it is
            // dereferenced.
            auto count = TextFileRead::ParseInt(item[1]);
            ASSERT_TRUE(count && *count > 0) << "level " << i + 1 << ": " << item[1];
            const bool goal = item[2] == "TRUE";
            if (goal) goals += *count, ++goalKinds;
            // A kind brought in later in the path comes as a goal, so the player is after it.
            if (kinds.insert(item[0]).second && i >= 10)
                EXPECT_TRUE(goal) << item[0] << " comes on level " << i + 1 << " only to fill the pit";
        }
        EXPECT_GE(goals, 1) << "level " << i + 1;
        EXPECT_LE(goalKinds, 3) << "level " << i + 1;
        EXPECT_GT(level.moves, goals) << "level " << i + 1;
        // Each band adds up ten ratios: 12 moves for 4 goal toys add 3. A level without goals has
        // only failed an expectation above and still gets here, where the division is in floating
        // point and so does not trap.
        if (i < 10) firstBand += static_cast<double>(level.moves) / goals, firstGoals += goals;
        if (i >= 90) lastBand += static_cast<double>(level.moves) / goals, lastGoals += goals;
    }
    // Pits are listed in order of first appearance, so equality means that all six occur and in
    // this order.
    EXPECT_EQ(pitsMet, pits);  // met in the provider's order
    EXPECT_EQ(kinds.size(), 16u);
    // Both sums cover ten levels, so comparing them compares averages: if the first band averages
    // 3 moves per goal toy, the last must stay below 2.4.
    EXPECT_LT(lastBand, firstBand * 0.8);
    EXPECT_GT(lastGoals, firstGoals);
}

}  // namespace

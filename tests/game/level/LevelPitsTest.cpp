/*
 * Follows the level table's pit column from raw text to the loaded level: parsing it into rows,
 * the start-up check of its names, the choice of a pit for a level, and the loader that builds it.
 * One table text feeds nearly every stage, so a change to its rows shifts the expected values
 * throughout. The plain tests work on text and rows alone, while the load test runs a small game
 * and restarts it for each level. Levels are counted from 0 in code, but problem messages count
 * lines and cells from 1, header included.
 */
#include <memory>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "engine/content/ObjectTemplate.h"
#include "game/core/LevelsController.h"
#include "game/core/PrefabLevelsProvider.h"
#include "game/level/LevelPits.h"
#include "game/level/LevelTableCheck.h"

using namespace engine;
using testing_support::LevelPlayTest;

namespace {

// After level, moves and pit, each toy takes three cells. The rows differ on purpose: two toys, a
// line ending in a carriage return, a pit with no toys, and a pit that some tests leave out of
// their list, with ToyA named twice.
const std::string kPitTable =
    "level,moves,pit,toy,count,goal\n"
    "1,5,BPit,ToyA,2,TRUE,ToyB,1,FALSE\n"
    "2,6,BPit,ToyB,1,TRUE\r\n"
    "3,7,APit\n"
    "4,8,CPit,ToyA,1,TRUE,ToyC,1,TRUE,ToyA,2,FALSE\n";

TEST(LevelPitColumnTest, AHeaderNamingThePitColumnMovesTheToyGroupsOneCellOn) {
    std::string error;
    // The 1 skips the header line and the 4 is how many levels to read.
    auto table = TextFileRead::ParseTable(kPitTable, 1, 4, error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].pit, "BPit");
    EXPECT_EQ(table[0].items, (std::vector<std::vector<std::string>>{{"ToyA", "2", "TRUE"}, {"ToyB", "1", "FALSE"}}));
    EXPECT_EQ(table[1].items[0][2], "TRUE\r");  // the line's last cell keeps its carriage return
    EXPECT_EQ(table[2].pit, "APit");
    EXPECT_TRUE(table[2].items.empty());
    EXPECT_EQ(table[3].moves, 8);
}

// Without the column the third cell begins the first toy group, so even a name like CandyPit is
// read as a toy and the row's pit stays empty.
TEST(LevelPitColumnTest, ATableWithoutThePitColumnReadsAsBefore) {
    std::string error;
    // "PIT" in the fourth cell is not the pit column; the third must be named so.
    auto table = TextFileRead::ParseTable("level,moves,toy,PIT\n1,5,CandyPit,2,TRUE\n", 1, 1, error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].pit, "");
    EXPECT_EQ(table[0].items, (std::vector<std::vector<std::string>>{{"CandyPit", "2", "TRUE"}}));
    // Spaced and in any case, the header still names the column.
    table = TextFileRead::ParseTable("level,moves, Pit \r\n1,5,APit,ToyA,2,TRUE\n", 1, 1, error);
    EXPECT_EQ(table[0].pit, "APit");
}

// As with a broken toy group, the line's level stays with its moves, and
// nothing after it is read.
TEST(LevelPitColumnTest, ALevelWithoutItsPitStopsTheReading) {
    std::string error;
    auto table = TextFileRead::ParseTable("level,moves,pit\n1,5,APit\n2,6\n3,7,APit\n", 1, 3, error);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].moves, 6);
    EXPECT_EQ(table[1].pit, "");
    EXPECT_NE(error.find("line 3, cell 3: the level names no pit"), std::string::npos) << error;
    error.clear();
    // An empty cell counts as a missing pit, and the complete toy group behind it is not read
    // either.
    table = TextFileRead::ParseTable("level,moves,pit\n1,5,,ToyA,1,TRUE\n", 1, 1, error);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_TRUE(table[0].items.empty());
    EXPECT_FALSE(error.empty());
}

TEST(LevelPitColumnTest, TheStartUpCheckNamesAPitThatIsNotALevelTemplate) {
    auto anyToy = [](const std::string&) { return true; };
    auto knownPit = [](const std::string& pit) { return pit == "APit" || pit == "BPit"; };
    const auto problems = LevelTableCheck::Check(kPitTable, 1, 4, anyToy, knownPit);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "line 5, cell 3: no pit named 'CPit' among the level templates");
    // Toys are looked for from the fourth cell on.
    auto onlyToyA = [](const std::string& res) { return res == "All Toys/ToyA"; };
    const auto toyProblems = LevelTableCheck::Check(kPitTable, 1, 2, onlyToyA, knownPit);
    ASSERT_EQ(toyProblems.size(), 2u);
    EXPECT_EQ(toyProblems[0], "line 2, cell 7: no toy template 'All Toys/ToyB' under Resources/");
    EXPECT_EQ(toyProblems[1], "line 3, cell 4: no toy template 'All Toys/ToyB' under Resources/");
}

// A row's pit wins if the list holds it; otherwise the level number modulo the number of pits
// decides. Level 0 tells the two apart: its row gives BPit, index 1, where 0 modulo 2 would give
// 0. Level 5 has no row, and 5 modulo 2 is 1.
TEST(LevelPitsTest, TheTablesPitOrTheDefaultMappingGivesEachLevelItsPit) {
    std::string error;
    const auto table = TextFileRead::ParseTable(kPitTable, 1, 4, error);
    const std::vector<std::string> pits = {"APit", "BPit"};
    const struct {
        int level;
        int pit;
    } cases[] = {
        {0, 1}, {1, 1}, {2, 0},
        {3, 1},  // CPit is no pit of the list: level 3 modulo two pits
        {5, 1},  // beyond the table
    };
    for (const auto& c : cases) EXPECT_EQ(LevelPits::PitIndex(table, pits, c.level), c.pit) << c.level;
    // An empty list has nothing to choose from and gives -1, with no modulo by zero. With no rows
    // at all, level 7 over three pits gives 7 modulo 3, which is 1.
    EXPECT_EQ(LevelPits::PitIndex(table, {}, 0), -1);
    EXPECT_EQ(LevelPits::PitIndex({}, {"APit", "BPit", "CPit"}, 7), 1);
}

TEST(LevelPitsTest, ToyKindsAreEachKindOnceAndFirstLevelsFindWhereAKindStarts) {
    std::string error;
    const auto table = TextFileRead::ParseTable(kPitTable, 1, 4, error);
    // The fourth row names ToyA, ToyC and ToyA again; the repeat is dropped and the order of first
    // appearance kept.
    EXPECT_EQ(LevelPits::ToyKinds(table, 3), (std::vector<std::string>{"ToyA", "ToyC"}));
    EXPECT_TRUE(LevelPits::ToyKinds(table, 2).empty());
    EXPECT_TRUE(LevelPits::ToyKinds(table, 9).empty());
    // ToyB is not a goal in level 0, yet that level counts as its first.
    EXPECT_EQ(LevelPits::FirstLevelOf(table, "ToyB"), 0);
    EXPECT_EQ(LevelPits::FirstLevelOf(table, "ToyC"), 3);
    EXPECT_EQ(LevelPits::FirstLevelOf(table, "ToyZ"), -1);
    EXPECT_EQ(LevelPits::Title("CandyPit"), "Candy");
    // A name that is nothing but the ending is kept whole, so a title never comes out empty.
    EXPECT_EQ(LevelPits::Title("Pit"), "Pit");
}

// The loader plays each level in the pit its row names, not in the template
// the level's number falls on.
class LevelPitsLoadTest : public LevelPlayTest {
protected:
    // Builds a template in memory whose root has only a name, which is all the load test needs to
    // tell which pit was built.
    static TemplateRef Pit(const std::string& name) {
        auto t = std::make_shared<ObjectTemplate>();
        t->resourcePath = "Levels/" + name;
        t->file = name + ".json";
        t->root = nlohmann::json::parse(R"({"name": ")" + name + R"("})");
        return t;
    }
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartGame(0, false, false);
        game->levelsAmount = 3;
        auto text = std::make_shared<TextAsset>();
        text->name = "Levels/PitTable";
        text->text = kPitTable;
        GameObject* tableObject = GameObject::Create("LevelTable");
        // The object stays inactive until its text is set, because the reader's Awake runs on an
        // active object and would find no file to read.
        tableObject->SetActive(false);
        table = tableObject->AddComponent<TextFileRead>();
        table->csvFiles = {text};
        table->startFormRow = 1;
        tableObject->SetActive(true);
        GameObject* go = GameObject::Create("LevelsController");
        provider = go->AddComponent<PrefabLevelsProvider>();
        provider->levels = {Pit("APit"), Pit("BPit"), Pit("CPit")};
        go->AddComponent<LevelsController>();
        // These are the two start-up frames StartGame was told to skip, run now that the table and
        // the loader exist.
        engine->RunFrames(2);
    }
    PrefabLevelsProvider* provider = nullptr;
};

TEST_F(LevelPitsLoadTest, EachLevelLoadsThePitItsRowNames) {
    EXPECT_EQ(LevelPits::Pits(), (std::vector<std::string>{"APit", "BPit", "CPit"}));
    // By number alone the levels would get APit, BPit and CPit, so levels 0 and 2 show that the
    // row decides.
    const std::vector<std::string> expected = {"BPit", "BPit", "APit"};
    for (int level = 0; level < 3; ++level) {
        // The stored level is set first, because the restart loads whichever level is stored.
        SLS::Data().Game.Level.SetValue(level);
        game->RestartLevel();
        ASSERT_TRUE(provider->currentLevel) << level;
        EXPECT_EQ(provider->currentLevel->name, expected[static_cast<size_t>(level)] + "(Clone)") << level;
        EXPECT_EQ(LevelPits::PitName(level), expected[static_cast<size_t>(level)]);
        engine->Frame();
    }
}

}  // namespace

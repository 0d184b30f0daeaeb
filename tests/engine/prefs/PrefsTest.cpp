/*
 * Checks that the store behind Prefs keeps its values in prefs.json across restarts and never
 * loses a player's data to a bad file or a failed write. Tests set values or plant a file in the
 * data folder, restart the engine, and compare the files and the log afterwards. The store reads
 * its file on first use, so a planted file must be in place before that. A changed store is saved
 * at the end of a frame, at shutdown or by Prefs::Save, which is why the order of reset, planting
 * and restart matters.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/prefs/Prefs.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Binary mode keeps the comparison byte for byte. A missing file gives an empty string, just as an
// empty one does.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PrefsTest : public EngineTest {
protected:
    std::filesystem::path StoreFile() const { return dataDir / "prefs.json"; }
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetString("Data", R"({"level":3})");
    Prefs::SetInt("AH_GA_Level", 4);
    Prefs::SetInt("Gone", 1);
    Prefs::DeleteKey("Gone");
    engine->Frame();  // a frame that changed the store ends with a save
    Restart();
    EXPECT_EQ(Prefs::GetString("Data"), R"({"level":3})");
    EXPECT_EQ(Prefs::GetInt("AH_GA_Level"), 4);
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_EQ(Prefs::GetInt("Gone", -1), -1);
    // A key of the other kind reads as the fallback.
    EXPECT_EQ(Prefs::GetInt("Data", 7), 7);
    EXPECT_EQ(Prefs::GetString("AH_GA_Level", "none"), "none");
    // Pins the format on disk as well: one flat object, with an integer stored as a JSON number
    // under its own key.
    const auto doc = nlohmann::json::parse(ReadFile(StoreFile()));
    EXPECT_TRUE(doc.is_object());
    EXPECT_EQ(doc["AH_GA_Level"], 4);
}

TEST_F(PrefsTest, AChangeMadeAfterTheLastFrameIsWrittenAtShutdown) {
    Prefs::SetInt("Coins", 7);  // no frame ends after this change
    // The shutdown of the old engine is the only chance to save here, and it has to come before
    // the new store reads the file.
    Restart();
    EXPECT_EQ(Prefs::GetInt("Coins"), 7);
}

// A crash after the temporary file was written and before the rename leaves
// that file behind: the store reads the old file, and the next save replaces
// the leftover instead of writing into it.
TEST_F(PrefsTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    Prefs::SetInt("coins", 10);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadFile(StoreFile());
    // The engine goes first, so that no save at its shutdown can touch the leftover planted below.
    engine.reset();
    const std::filesystem::path tmp = dataDir / "prefs.json.tmp";
    // Cut off and holding another number: reading it would show up as a parse error or as 99
    // coins.
    std::ofstream(tmp) << R"({"coins": 99, "half": )";
    Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), 10);
    EXPECT_EQ(ReadFile(StoreFile()), before);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    Prefs::SetInt("coins", 11);
    ASSERT_TRUE(Prefs::Save());
    // The rename that completes a save takes the temporary file away.
    EXPECT_FALSE(std::filesystem::exists(tmp));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(StoreFile()))["coins"], 11);
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The array, the string and null are valid JSON, but the store needs an object at the top
    // level, so they count as corrupt too.
    const char* broken[] = {"{\"coins\": 12", "[1, 2]", "\"coins\"", "null", ""};
    for (const char* text : broken) {
        // With the last round's copy still there, the next one would be given a numbered name
        // instead.
        std::filesystem::remove(dataDir / "prefs.json.corrupt");
        // The last round's engine is still running, but its change was saved by its frame, so its
        // shutdown leaves this text alone.
        std::ofstream(StoreFile()) << text;
        log->Clear();
        Restart();
        EXPECT_FALSE(Prefs::HasKey("coins")) << text;
        EXPECT_EQ(log->Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log->Contains(LogLevel::Error, ".corrupt")) << text;
        EXPECT_EQ(ReadFile(dataDir / "prefs.json.corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(StoreFile())) << text;
        // The game goes on and saves into a fresh file.
        Prefs::SetInt("coins", 1);
        engine->Frame();
        EXPECT_EQ(nlohmann::json::parse(ReadFile(StoreFile()))["coins"], 1);
    }
}

TEST_F(PrefsTest, AnEarlierCorruptFileIsNotOverwritten) {
    std::ofstream(dataDir / "prefs.json.corrupt") << "first";
    std::ofstream(StoreFile()) << "second";
    Restart();
    engine->System<PrefsStore>();  // the store reads its file when first used
    EXPECT_EQ(ReadFile(dataDir / "prefs.json.corrupt"), "first");
    EXPECT_EQ(ReadFile(dataDir / "prefs.json.2.corrupt"), "second");
}

TEST_F(PrefsTest, ACorruptFileThatCannotBeMovedIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    // The file itself stays readable; renaming it needs write permission on the folder.
    std::ofstream(StoreFile()) << "{broken";
    ::chmod(dataDir.c_str(), 0555);  // the folder refuses the rename
    Restart();
    Prefs::SetInt("coins", 5);
    engine->Frame();
    EXPECT_FALSE(Prefs::Save());
    ::chmod(dataDir.c_str(), 0755);
    EXPECT_EQ(ReadFile(StoreFile()), "{broken");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "could not be moved aside"));
}

TEST_F(PrefsTest, ABadValueIsDroppedByItsKeyAndEveryOtherKeyKept) {
    struct Case {
        const char* text;
        std::vector<std::string> dropped;
    };
    // The bad values are a fraction, other JSON kinds, whole numbers outside 32 bits (-2147483649
    // is one too low) and numbers too large for a double. For the last kind nlohmann's ordinary
    // parse throws, yet only those keys may be lost, not the whole file.
    const std::vector<Case> cases = {
        {R"({"Data": "progress", "coins": 1.5, "ok": 3})", {"coins"}},
        {R"({"Data": "progress", "flag": true, "list": [1], "ok": 3})", {"flag", "list"}},
        {R"({"Data": "progress", "big": 99999999999, "small": -2147483649, "ok": 3})", {"big", "small"}},
        {R"({"Data": "progress", "huge": 1e400, "ok": 3, "tiny": -1e999})", {"huge", "tiny"}},
        {R"({"Data": {"Game": {"Level": {"Value": 4}}}, "ok": 3})", {"Data"}},
        {R"({"Data": 5.5, "ok": 3})", {"Data"}},
    };
    for (const Case& c : cases) {
        engine.reset();  // the last case's store has had its say before the file is written
        // Clears the earlier copies too, so that each case finds its own under the plain .corrupt
        // name.
        for (auto& f : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove_all(f.path());
        std::ofstream(StoreFile()) << c.text;
        log->Clear();
        Restart();
        engine->System<PrefsStore>();
        EXPECT_EQ(Prefs::GetInt("ok"), 3) << c.text;
        if (c.dropped[0] != "Data") EXPECT_EQ(Prefs::GetString("Data"), "progress") << c.text;
        for (const std::string& k : c.dropped) {
            EXPECT_FALSE(Prefs::HasKey(k)) << c.text;
            EXPECT_TRUE(log->Contains(LogLevel::Error, "'" + k + "'")) << c.text;
        }
        // One error names all the dropped keys of a file, even when there are two.
        EXPECT_EQ(log->Count(LogLevel::Error), 1) << c.text;
        // The file as it was is kept whole beside the store, which writes itself back clean.
        EXPECT_EQ(ReadFile(dataDir / "prefs.json.corrupt"), c.text);
        // The test sets nothing, so this save comes from the dropped keys alone.
        engine->Frame();
        const auto doc = nlohmann::json::parse(ReadFile(StoreFile()));
        EXPECT_EQ(doc["ok"], 3) << c.text;
        for (const std::string& k : c.dropped) EXPECT_FALSE(doc.contains(k)) << c.text;
        EXPECT_TRUE(Prefs::Store().SaveProblem().empty()) << c.text;
    }
}

TEST_F(PrefsTest, WholeNumbersAtTheEdgesOf32BitsAreKeptAndNeverWrapped) {
    std::ofstream(StoreFile()) << R"({"min": -2147483648, "max": 2147483647, "over": 2147483648, "way": 99999999999})";
    Restart();
    EXPECT_EQ(Prefs::GetInt("min"), -2147483648);
    EXPECT_EQ(Prefs::GetInt("max"), 2147483647);
    EXPECT_EQ(Prefs::GetInt("over", -1), -1);
    EXPECT_EQ(Prefs::GetInt("way", -1), -1);
    engine->Frame();
    // 1215752191 is what 99999999999 leaves when cut to 32 bits: 99999999999 - 23 * 4294967296.
    EXPECT_EQ(ReadFile(StoreFile()).find("1215752191"), std::string::npos);
}

TEST_F(PrefsTest, EveryDamagedFileKeptAsideGetsItsOwnNumber) {
    const char* texts[] = {R"({"Data": "a", "coins": 1.5})", "{broken", R"({"Data": [5]})"};
    for (const char* t : texts) {
        // Shutting down before planting keeps a last save of the old store from replacing the new
        // text.
        engine.reset();
        std::ofstream(StoreFile()) << t;
        Restart();
        // Makes the store read this file now; otherwise the next round would replace it unseen.
        engine->System<PrefsStore>();
    }
    // Files with a bad value and files that do not parse share one numbering, in the order they
    // were found.
    EXPECT_EQ(ReadFile(dataDir / "prefs.json.corrupt"), texts[0]);
    EXPECT_EQ(ReadFile(dataDir / "prefs.json.2.corrupt"), texts[1]);
    EXPECT_EQ(ReadFile(dataDir / "prefs.json.3.corrupt"), texts[2]);
}

TEST_F(PrefsTest, AStoreThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    // A folder where the file should be: it exists, it cannot be read, and it is not damaged data.
    std::filesystem::create_directories(StoreFile());
    std::ofstream(StoreFile() / "inside") << "kept";
    Restart();
    Prefs::SetInt("coins", 5);
    for (int i = 0; i < 5; ++i) engine->Frame();
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::is_directory(StoreFile()));
    EXPECT_EQ(ReadFile(StoreFile() / "inside"), "kept");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json.corrupt"));
    // Five frames with an unsaved change still give a single error, and the log does not call the
    // store corrupt.
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot be read"));
    EXPECT_FALSE(log->Contains("corrupt"));
    EXPECT_FALSE(Prefs::Store().SaveProblem().empty());
}

TEST_F(PrefsTest, AStoreWithoutReadPermissionKeepsItsProgress) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    std::ofstream(StoreFile()) << R"({"Data": "level 9"})";
    ::chmod(StoreFile().c_str(), 0200);
    Restart();
    // Changes the very key the file holds, so any save would show as lost progress.
    Prefs::SetString("Data", "");
    for (int i = 0; i < 3; ++i) engine->Frame();
    // The shutdown in this restart is one more chance to save, and it too must leave the file
    // alone.
    Restart();
    ::chmod(StoreFile().c_str(), 0644);
    EXPECT_EQ(ReadFile(StoreFile()), R"({"Data": "level 9"})");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json.corrupt"));
}

TEST_F(PrefsTest, AFailingWriteIsToldOnceAndKeptAsTheSaveProblem) {
    // A plain file in the folder's place makes every path below it fail, whatever the user's
    // permissions.
    std::filesystem::remove_all(dataDir);
    std::ofstream(dataDir) << "a file where the folder should be";
    Restart();
    Prefs::SetInt("coins", 5);
    for (int i = 0; i < 300; ++i) engine->Frame();
    EXPECT_FALSE(Prefs::Store().SaveProblem().empty());
    // Counted before the explicit Save, so it covers only the tries made by the 300 frames.
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_FALSE(Prefs::Save());
    std::filesystem::remove(dataDir);
    std::filesystem::create_directories(dataDir);
    // Once the folder is back, the next try writes and the problem is gone.
    for (int i = 0; i < 130; ++i) engine->Frame();
    // Nothing is set again after the folder returns: the coins waited in memory through the failed
    // tries, and a new try has to come within these 130 frames.
    EXPECT_TRUE(Prefs::Store().SaveProblem().empty());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(StoreFile()))["coins"], 5);
}

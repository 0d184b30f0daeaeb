#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TestHarness.h"
#include "engine/prefs/Prefs.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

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
    const auto doc = nlohmann::json::parse(ReadFile(StoreFile()));
    EXPECT_TRUE(doc.is_object());
    EXPECT_EQ(doc["AH_GA_Level"], 4);
}

TEST_F(PrefsTest, AChangeMadeAfterTheLastFrameIsWrittenAtShutdown) {
    Prefs::SetInt("Coins", 7);  // no frame ends after this change
    Restart();
    EXPECT_EQ(Prefs::GetInt("Coins"), 7);
}

TEST_F(PrefsTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    Prefs::SetInt("coins", 10);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = ReadFile(StoreFile());
    Prefs::Store().failBeforeRename = true;
    Prefs::SetInt("coins", 99);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(ReadFile(StoreFile()), before);
    Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), 10);
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* broken[] = {"{\"coins\": 12", "[1, 2]", "{\"coins\": 1.5}", ""};
    for (const char* text : broken) {
        std::filesystem::remove(dataDir / "prefs.json.corrupt");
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

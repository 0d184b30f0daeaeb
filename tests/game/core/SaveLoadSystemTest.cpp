/*
 * Drives the save system frame by frame and watches the text stored under "Data", to pin when a
 * document is written, what it holds and how a damaged one is loaded. Setting a value to something
 * new asks for a save: the first is written at once and opens a cooldown of saveDelay seconds of
 * game time, and changes made meanwhile go out together in one write at its end. An explicit save,
 * a quit or a move to the background does not wait for that end. Text that cannot be read in full
 * is copied to a separate key before later writes replace it.
 */
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SLS.h"
#include "game/core/SaveDocumentJson.h"
#include "game/core/SaveLoadSystem.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The complete fresh document, compared character by character, so a new member or another order
// in the writer needs this text changed too. Not every fresh value is zero or empty: WonLevel and
// DailyDay start at -1 and both settings at true.
const char* kFresh =
    R"({"Game":{"Level":{"Value":0},"Coins":{"Value":0},"Diamonds":{"Value":0},"TutorialShown":{"Value":false},)"
    R"("Stars":{"Value":[]},"WonLevel":{"Value":-1},"FreeCoinsWait":{"Value":0},)"
    R"("DailyDay":{"Value":-1},"DailyStreak":{"Value":0},"Album":{"Value":[]},"AlbumSetsPaid":{"Value":[]},"GoldenClaw":{"Value":0}},)"
    R"("Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[]}}})";

class SaveLoadSystemTest : public EngineTest {
protected:
    // The data can be used as soon as this returns, without running a frame. The delay is set
    // before the test changes a value, so the first cooldown already has the requested length;
    // zero means no cooldown.
    SaveLoadSystem* MakeSystem(float saveDelay = 1.0f) {
        GameObject* go = GameObject::Create("SaveLoadSystem");
        auto* s = go->AddComponent<SaveLoadSystem>();
        s->saveDelay = saveDelay;
        return s;
    }
    std::string Stored() { return Prefs::GetString("Data", ""); }
    // Runs frames until `seconds` of game time have passed since now.
    void Advance(double seconds) { engine->RunSeconds(seconds); }
};

TEST_F(SaveLoadSystemTest, FreshInstallWritesNothingUntilTheFirstChangeThenTheFreshDocumentWithIt) {
    MakeSystem();
    engine->RunFrames(30);
    EXPECT_FALSE(Prefs::HasKey("Data"));
    SLS::Data().Game.Coins.SetValue(5);
    std::string expected = kFresh;
    // The 19 is the length of the searched text, from the quote before Coins to the closing brace.
    // Another length would leave stray characters in the expected document or cut off its next
    // member.
    expected.replace(expected.find(R"("Coins":{"Value":0})"), 19, R"("Coins":{"Value":5})");
    EXPECT_EQ(Stored(), expected);
    // The store reaches the disk at the end of the frame.
    engine->Frame();
    Restart();
    EXPECT_EQ(Prefs::GetString("Data"), expected);
}

TEST_F(SaveLoadSystemTest, FreshDocumentSerialisesExactly) {
    SaveLoadData fresh;
    EXPECT_EQ(SaveDocumentJson::Write(fresh), kFresh);
}

TEST_F(SaveLoadSystemTest, PartialDocumentKeepsFreshValuesAndLoadingNotifiesNobody) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":3}},"Settings":{"SoundEnabled":{"Value":false}},"Extra":{"x":1}})");
    auto* s = MakeSystem();
    SaveLoadData& d = *s->Data();
    EXPECT_EQ(d.Game.Level.Value(), 3);
    EXPECT_EQ(d.Game.Coins.Value(), 0);
    EXPECT_FALSE(d.Settings.SoundEnabled.Value());
    EXPECT_TRUE(d.Settings.VibrationEnabled.Value());
    EXPECT_TRUE(d.TutorialData.Passed.Value().empty());
    // Missing and unknown members do not count as damage: nothing is logged as an error and no
    // copy is set aside.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    EXPECT_FALSE(Prefs::HasKey("Data.corrupt"));
    engine->RunFrames(5);
    // Loading wrote nothing: the stored text is still the one we put there.
    EXPECT_NE(Stored().find("Extra"), std::string::npos);
    // A write puts out the whole document from the loaded data, not just the changed member. That
    // is why Level 3 survives it and the unknown member does not.
    d.Game.Coins.SetValue(1);
    EXPECT_EQ(Stored().find("Extra"), std::string::npos);  // dropped at the next write
    EXPECT_NE(Stored().find(R"("Level":{"Value":3})"), std::string::npos);
}

TEST_F(SaveLoadSystemTest, MemberNamesMatchExactlyFirstThenIgnoringCase) {
    // Both spellings of Coins would match when case is ignored; the exact one wins, giving 7 and
    // not 9. The members game, LEVEL and value have no exact rival and are accepted as they are.
    Prefs::SetString("Data", R"({"game":{"LEVEL":{"value":4},"Coins":{"Value":7},"coins":{"Value":9}}})");
    auto* s = MakeSystem();
    EXPECT_EQ(s->Data()->Game.Level.Value(), 4);
    EXPECT_EQ(s->Data()->Game.Coins.Value(), 7);
}

TEST_F(SaveLoadSystemTest, SettingTheCurrentValueNeitherWritesNorNotifies) {
    auto* s = MakeSystem();
    int calls = 0;
    s->Data()->Settings.SoundEnabled.OnValueChanged.Subscribe([&](bool) { ++calls; });
    s->Data()->Settings.SoundEnabled.SetValue(true);
    s->Data()->TutorialData.Passed.SetValue(s->Data()->TutorialData.Passed.Value());  // the same list object
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Prefs::HasKey("Data"));
    // A real change, to show that the listener works and that the zero before it meant silence.
    s->Data()->Settings.SoundEnabled.SetValue(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Prefs::HasKey("Data"));
}

TEST_F(SaveLoadSystemTest, ListenersSeeTheNewValueAfterTheSaveWasAsked) {
    auto* s = MakeSystem();
    std::string seenStored;
    int seenValue = -1;
    // The listener looks at the store from inside the notification. No cooldown is open, so the
    // save asked for just before is already written and holds 12; during a cooldown a listener
    // would still find the older text.
    s->Data()->Game.Diamonds.OnValueChanged.Subscribe([&](int v) {
        seenValue = v;
        seenStored = Stored();
    });
    s->Data()->Game.Diamonds.SetValue(12);
    EXPECT_EQ(seenValue, 12);
    EXPECT_NE(seenStored.find(R"("Diamonds":{"Value":12})"), std::string::npos);
}

// Changes at given game times; the write count and the coins value of the last
// write are checked at given times.
struct CooldownCase {
    // Becomes part of the test name, so it has to be unique in the suite and made of characters
    // GoogleTest accepts there.
    const char* name;
    float saveDelay;
    float timeScale;
    // Has to be in ascending order, because the loop takes the times from front to back and looks
    // only at the next one.
    std::vector<double> changeAt;  // seconds of game time from the start
    double checkAt;
    int writesByThen;
    // Coins are set to 1, 2, 3 in the order of the changes, so this number tells which change was
    // the last to reach the store.
    int lastWrittenCoins;
};

class SaveCooldownTest : public SaveLoadSystemTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(SaveCooldownTest, WritesAreMergedPerCooldown) {
    const CooldownCase& c = GetParam();
    auto* s = MakeSystem(c.saveDelay);
    Time::SetTimeScale(c.timeScale);
    int writes = 0;
    std::string last;
    size_t next = 0;
    int coins = 0;
    // Count writes by watching the stored text change after each frame.
    while (Time::GameTime() < c.checkAt - 1e-6) {
        // Makes every change that is due before the next frame runs. The small tolerance keeps a
        // game time that is a rounding error short from pushing a change one frame later.
        while (next < c.changeAt.size() && Time::GameTime() >= c.changeAt[next] - 1e-6) {
            s->Data()->Game.Coins.SetValue(++coins);
            ++next;
            // Catches a write made inside SetValue; the check after the frame catches one made at
            // the end of a cooldown. Counting by text works because each change gives Coins a new
            // value, so no two writes look alike.
            if (Stored() != last) { ++writes; last = Stored(); }
        }
        engine->Frame();
        if (Stored() != last) { ++writes; last = Stored(); }
    }
    EXPECT_EQ(writes, c.writesByThen);
    std::string expect = R"("Coins":{"Value":)" + std::to_string(c.lastWrittenCoins) + "}";
    EXPECT_NE(last.find(expect), std::string::npos) << last;
}

// With a delay of 1, the change at 0.1 is written at once and its cooldown ends near 1.1, so the
// change at 0.3 is still absent at 1.05 and stored by 1.15. That write opens a cooldown until
// about 2.1, which holds the change at 1.5 back at 2.05 and lets it out by 2.2. Check times keep a
// few frames away from these ends.
INSTANTIATE_TEST_SUITE_P(
    Timings, SaveCooldownTest,
    ::testing::Values(
        // The first change goes out at once.
        CooldownCase{"FirstAtOnce", 1, 1, {0.1}, 0.15, 1, 1},
        // A second change 0.2 s later waits for the end of the cooldown...
        CooldownCase{"SecondWaits", 1, 1, {0.1, 0.3}, 1.05, 1, 1},
        CooldownCase{"SecondAtCooldownEnd", 1, 1, {0.1, 0.3}, 1.15, 2, 2},
        // ...and a third inside the second cooldown at the end of that one.
        CooldownCase{"ThirdInSecondCooldown", 1, 1, {0.1, 0.3, 1.5}, 2.05, 2, 2},
        CooldownCase{"ThirdAtSecondEnd", 1, 1, {0.1, 0.3, 1.5}, 2.2, 3, 3},
        // A quiet cooldown writes nothing more.
        CooldownCase{"QuietCooldown", 1, 1, {0.1}, 3.0, 1, 1},
        // No cooldown: every change writes.
        CooldownCase{"NoDelay", 0, 1, {0.1, 0.2, 0.3}, 0.4, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadSystemTest, QuarterTimeScaleStretchesTheCooldownInRealTime) {
    auto* s = MakeSystem(1.0f);
    // The cooldown counts game time, so one second takes four real seconds, or 240 frames. The
    // first 230 frames make about 0.96 s of game time, still inside it; 20 more make about 1.04 s,
    // just past it.
    Time::SetTimeScale(0.25f);
    s->Data()->Game.Coins.SetValue(1);
    s->Data()->Game.Coins.SetValue(2);
    const int framesPerRealSecond = 60;
    engine->RunFrames(framesPerRealSecond * 3 + 50);  // ~3.8 s real
    EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
    engine->RunFrames(20);  // past 4 s real
    EXPECT_NE(Stored().find(R"("Coins":{"Value":2})"), std::string::npos);
}

TEST_F(SaveLoadSystemTest, SoundOffAndOnWithinOneCooldownEndsWithSoundOn) {
    auto* s = MakeSystem();
    s->Data()->Game.Coins.SetValue(1);  // opens a cooldown
    s->Data()->Settings.SoundEnabled.SetValue(false);
    s->Data()->Settings.SoundEnabled.SetValue(true);
    // Sound is back at its earlier value, but a pending save is not withdrawn when changes cancel
    // each other out. The flag stays up until the cooldown ends and the write is done.
    EXPECT_TRUE(s->needSave);
    engine->RunSeconds(1.1);
    EXPECT_FALSE(s->needSave);
    EXPECT_NE(Stored().find(R"("SoundEnabled":{"Value":true})"), std::string::npos);
}

TEST_F(SaveLoadSystemTest, AppendingToPassedIsWrittenOnlyByALaterWrite) {
    auto* s = MakeSystem(0);
    // InPlace gives access to the list itself, so the append does not pass through SetValue and no
    // save is asked for, even with a delay of zero. Code that changes a value this way has to call
    // SLS::Save or wait for another change to carry it along.
    s->Data()->TutorialData.Passed.InPlace().push_back(2);
    EXPECT_FALSE(Prefs::HasKey("Data"));
    SLS::Save();
    EXPECT_NE(Stored().find(R"("Passed":{"Value":[2]})"), std::string::npos);
}

TEST_F(SaveLoadSystemTest, SlsSaveWritesDuringACooldownAndRestartsIt) {
    auto* s = MakeSystem(1.0f);
    s->Data()->Game.Coins.SetValue(1);
    engine->RunSeconds(0.5);
    s->Data()->TutorialData.Passed.InPlace().push_back(1);
    // Writes at 0.5 s despite the open cooldown and sets the remaining delay back to a full
    // second, so the end moves from about 1.0 s to 1.5 s. Coins 2, set right after, is therefore
    // still waiting at 1.3 s and stored by 1.6 s.
    SLS::Save();
    EXPECT_NE(Stored().find("[1]"), std::string::npos);
    EXPECT_FLOAT_EQ(s->delay, 1.0f);
    s->Data()->Game.Coins.SetValue(2);
    engine->RunSeconds(0.8);  // 1.3 s after the first write: the first cooldown would be over
    EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
    engine->RunSeconds(0.3);
    EXPECT_NE(Stored().find(R"("Coins":{"Value":2})"), std::string::npos);
}

TEST_F(SaveLoadSystemTest, QuitOrBackgroundWritesThePendingSaveAtOnce) {
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "background");
        // The second round has to start without a document, or it would load the Level 2 that the
        // first one saved.
        Prefs::DeleteKey("Data");
        auto* s = MakeSystem(5.0f);
        s->Data()->Game.Level.SetValue(1);
        s->Data()->Game.Level.SetValue(2);  // pending in the cooldown
        if (quit) engine->BroadcastApplicationQuit();
        else engine->BroadcastApplicationPause(true);
        // On disk already, not only in the store's memory.
        PrefsStore reread(dataDir.string());
        // No frame has run since the changes, so only the broadcast can have written Level 2. A
        // separate store on the same directory sees just what is in the files.
        EXPECT_NE(reread.GetString("Data").find(R"("Level":{"Value":2})"), std::string::npos);
        Restart();
    }
}

TEST_F(SaveLoadSystemTest, ResumingFromTheBackgroundWritesNothing) {
    auto* s = MakeSystem(5.0f);
    s->Data()->Game.Level.SetValue(1);
    s->Data()->Game.Level.SetValue(2);
    // The argument false means the game has come back to the front. Level 2 stays pending in its
    // five second cooldown, and the stored text still shows Level 1.
    engine->BroadcastApplicationPause(false);
    EXPECT_NE(Stored().find(R"("Level":{"Value":1})"), std::string::npos);
}

struct BadDocument {
    const char* name;
    // Not owned, so the text has to outlive the tests; string literals do, and so does the
    // namespace constant used for the deeply nested case.
    const char* text;
    int level;        // expected after loading
    bool sound;
    const char* problem;  // a fragment of the logged error
};

// A value nested far deeper than the reader walks: it is refused as a whole, never printed.
const std::string kDeepDocument =
    R"({"Game":{"Level":{"Value":)" + std::string(100000, '[') + std::string(100000, ']') + "}}}";

class BadStoredDocumentTest : public SaveLoadSystemTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadStoredDocumentTest, IsRecoveredAndKeptAside) {
    const BadDocument& c = GetParam();
    Prefs::SetString("Data", c.text);
    Prefs::SetString("Data.corrupt", "an older copy");
    auto* s = MakeSystem();
    // Level and sound together show how much was saved: 0 and true are the fresh values, anything
    // else was read from the damaged text.
    EXPECT_EQ(s->Data()->Game.Level.Value(), c.level);
    EXPECT_EQ(s->Data()->Settings.SoundEnabled.Value(), c.sound);
    // An earlier damaged text keeps its key; this one gets the next number.
    EXPECT_EQ(Prefs::GetString("Data.corrupt"), "an older copy");
    EXPECT_EQ(Prefs::GetString("Data.2.corrupt"), c.text);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "\"Data.2.corrupt\""));
    EXPECT_TRUE(log->Contains(LogLevel::Error, c.problem)) << (log->Entries().empty() ? "" : log->Entries().back().message);
    // Later writes go to "Data" only.
    s->Data()->Game.Coins.SetValue(3);
    // Longer than the one second cooldown, so Coins 4 is a write of its own and the two copies are
    // shown to survive more than one.
    engine->RunSeconds(1.5);
    s->Data()->Game.Coins.SetValue(4);
    engine->RunSeconds(1.5);
    EXPECT_EQ(Prefs::GetString("Data.corrupt"), "an older copy");
    EXPECT_EQ(Prefs::GetString("Data.2.corrupt"), c.text);
    EXPECT_NE(Stored().find(R"("Coins":{"Value":4})"), std::string::npos);
}

// Damage costs as little as possible. Text that is no JSON or has no object at its root gives a
// wholly fresh document, a group of the wrong type loses that group, and a bad leaf loses only
// itself. A fraction is refused, not cut to 2. The value 4294967296 is 2 to the power of 32 and
// would wrap to 0 in a 32-bit int, so there the logged path, not the level, proves that it was
// refused.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadStoredDocumentTest,
    ::testing::Values(
        BadDocument{"Malformed", R"({"Game":{"Level":{"Value":3})", 0, true, "not valid JSON"},
        BadDocument{"NullLiteral", "null", 0, true, "expected an object"},
        BadDocument{"Array", "[1,2]", 0, true, "expected an object"},
        BadDocument{"WrongLeafType", R"({"Game":{"Level":{"Value":"3"},"Coins":{"Value":2}},"Settings":{"SoundEnabled":{"Value":false}}})",
                    0, false, "Game.Level.Value"},
        BadDocument{"WrongGroupType", R"({"Game":5,"Settings":{"SoundEnabled":{"Value":false}}})", 0, false, "Game is"},
        BadDocument{"FractionalLevel", R"({"Game":{"Level":{"Value":2.5}}})", 0, true, "Game.Level.Value"},
        BadDocument{"LevelOutOfIntRange", R"({"Game":{"Level":{"Value":4294967296}}})", 0, true, "Game.Level.Value"},
        BadDocument{"PassedWithText", R"({"Game":{"Level":{"Value":6}},"TutorialData":{"Passed":{"Value":[1,"x"]}}})", 6,
                    true, "TutorialData.Passed.Value"},
        BadDocument{"NestedTooDeep", kDeepDocument.c_str(), 0, true, "nested deeper than 512 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadSystemTest, TheSameDamagedTextReadTwiceIsKeptOnce) {
    Prefs::SetString("Data", "{broken");
    MakeSystem();
    // Nothing changed in the first run, so the new one finds the same text under "Data". It
    // matches the copy already kept, and no numbered key is used for it; otherwise each start
    // would add another copy.
    Restart();  // killed before anything wrote "Data" again
    MakeSystem();
    EXPECT_EQ(Prefs::GetString("Data.corrupt"), "{broken");
    EXPECT_FALSE(Prefs::HasKey("Data.2.corrupt"));
}

TEST_F(SaveLoadSystemTest, ANumberWhereTheDocumentBelongsIsKeptAside) {
    Prefs::SetInt("Data", 7);
    auto* s = MakeSystem();
    EXPECT_EQ(s->Data()->Game.Level.Value(), 0);
    // The number is kept as its decimal text, and the write that follows replaces it under "Data"
    // only.
    EXPECT_EQ(Prefs::GetString("Data.corrupt"), "7");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "is the number 7"));
    s->Data()->Game.Coins.SetValue(1);
    EXPECT_EQ(Prefs::GetString("Data.corrupt"), "7");
}

TEST_F(SaveLoadSystemTest, WrongTypeStillReadsTheRestOfTheDocument) {
    // A boolean is not converted to 1: Level keeps its fresh 0, while the members after it are
    // read and the list keeps its stored order.
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":true},"Coins":{"Value":8}},"TutorialData":{"Passed":{"Value":[3,1]}}})");
    auto* s = MakeSystem();
    EXPECT_EQ(s->Data()->Game.Level.Value(), 0);
    EXPECT_EQ(s->Data()->Game.Coins.Value(), 8);
    EXPECT_EQ(s->Data()->TutorialData.Passed.Value(), (std::vector<int>{3, 1}));
}

TEST_F(SaveLoadSystemTest, ASecondSystemNeitherReplacesTheFirstNorWritesWhileLoading) {
    auto* first = MakeSystem(0);
    first->Data()->Game.Coins.SetValue(2);
    // Put into the store behind the first system's back. Both systems have a delay of zero, so a
    // save asked for during the second load would replace this text at once and show up below.
    Prefs::SetString("Data", R"({"Game":{"Coins":{"Value":9}}})");
    auto* second = MakeSystem(0);
    EXPECT_EQ(SaveLoadSystem::Instance.Get(), first);
    EXPECT_EQ(second->Data()->Game.Coins.Value(), 9);
    EXPECT_EQ(Stored(), R"({"Game":{"Coins":{"Value":9}}})");  // its loading asked the first for no write
    EXPECT_EQ(&SLS::Data(), first->Data());
}

}  // namespace

/*
 * Checks the debugging aids: a console that jumps to a typed level, a frame counter, timed
 * self-destruction and the animation testers. The console tests build a small interface from a
 * scene document beside the main and level scenes, press its buttons and run frames until the
 * scene swap is done. The other tests create their objects directly and depend on exact frame
 * counts or elapsed time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "TestHarness.h"
#include "../core/SceneLevelsFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/AnalyticsHelper.h"
#include "game/core/LevelsController.h"
#include "game/core/SLS.h"
#include "game/util/AnimationTester_Animator.h"
#include "game/util/AnimationTester_Legacy.h"
#include "game/util/AutoDestroy.h"
#include "game/util/FPSCounter.h"
#include "game/util/QAConsole.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The scene-level fixture: Main at build index 0, Level1..Level5 after it.
class QAConsoleTest : public testing_support::SceneLevelsTest {
protected:
    // Builds the console on top of the running main scene, then waits until a level scene has
    // joined it, since LoadLevel replaces that scene.
    void SetUp() override {
        SceneLevelsTest::SetUp();
        // A fatal assertion returns from the function it is in, not from its caller, so a failed
        // base setup has to be tested for here before its engine state is used.
        if (HasFatalFailure()) return;
        // References are written as an object path, with the component type after the hash. The
        // panel starts inactive, so the tests can tell when the button opens it.
        const char* text = R"({"objects": [{"name": "QA", "children": [
            {"name": "Show", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
            {"name": "Panel", "active": false, "children": [
                {"name": "Field", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "InputField"}]},
                {"name": "Load", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}],
            "components": [{"type": "QAConsole", "showQAConsoleButton": "QA/Show#Button", "qaPanel": "QA/Panel",
                            "levelInputField": "QA/Panel/Field#InputField", "loadLevelButton": "QA/Panel/Load#Button"}]}]})";
        auto doc = nlohmann::json::parse(text);
        auto problems = ContentLoader::CheckDocument(doc, "qa.scene.json", false);
        ASSERT_TRUE(problems.empty()) << problems.front().Message();
        console = ContentLoader::BuildScene(doc, "qa.scene.json", engine->ActiveScene()).front()->GetComponent<QAConsole>();
        engine->RunFrames(2);
        RunUntil([] { return SceneManager::SceneCount() == 2; });
    }
    // Scene loads take several frames. The cap of 120 frames lets a condition that never comes
    // true end in a failed expectation instead of a hang.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 120 && !done(); ++i) engine->Frame();
    }
    // Joins the scene names in load order, for example "Main,Level1", so one comparison covers the
    // count, the names and the order.
    std::string LoadedScenes() {
        std::string r;
        for (int i = 0; i < SceneManager::SceneCount(); ++i) r += (i ? "," : "") + SceneManager::GetSceneAt(i)->name;
        return r;
    }
    Button* ShowButton() { return console->showQAConsoleButton.Get(); }
    Button* LoadButton() { return console->loadLevelButton.Get(); }

    QAConsole* console = nullptr;
};

// Hiding the panel and storing the number happen during the press, while the scene swap needs more
// frames. That is why the first checks come before RunUntil.
TEST_F(QAConsoleTest, JumpsToTheTypedSceneAndStoresTheNumber) {
    ASSERT_EQ(LoadedScenes(), "Main,Level1");
    ShowButton()->Press();
    EXPECT_TRUE(console->qaPanel->ActiveSelf());
    console->levelInputField->SetText("3");
    LoadButton()->Press();
    EXPECT_FALSE(console->qaPanel->ActiveSelf());
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 3);
    RunUntil([this] { return LoadedScenes() == "Main,Level3"; });
    EXPECT_EQ(LoadedScenes(), "Main,Level3");  // build index 3 is the fourth level's scene
}

TEST_F(QAConsoleTest, TextThatIsNotANumberMeansLevelZero) {
    console->levelInputField->SetText("three");
    console->LoadLevel();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
    // Two scenes are loaded before the swap as well as after it, so the count alone would stop the
    // wait too early.
    RunUntil([this] { return SceneManager::SceneCount() == 2 && LoadedScenes() != "Main,Level1"; });
    EXPECT_EQ(LoadedScenes(), "Main,Main");  // build index 0, added beside the main scene
}

// The button toggles by the flag, not by the panel's real state. After a load the flag is still
// set, so the next press clears it with nothing to see, and the one after that opens the panel.
TEST_F(QAConsoleTest, LoadingHidesThePanelButLeavesTheOpenFlag) {
    ShowButton()->Press();
    ASSERT_TRUE(console->isOpen);
    console->levelInputField->SetText("2");
    LoadButton()->Press();
    EXPECT_TRUE(console->isOpen);
    ShowButton()->Press();  // only flips the flag back
    EXPECT_FALSE(console->isOpen);
    EXPECT_FALSE(console->qaPanel->ActiveSelf());
    ShowButton()->Press();
    EXPECT_TRUE(console->qaPanel->ActiveSelf());
}

// With the level scene gone there is nothing to replace and the command logs an error, yet the
// typed number must already be in the saved data.
TEST_F(QAConsoleTest, WithNoLevelSceneToUnloadTheNumberIsStillStored) {
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
    RunUntil([] { return SceneManager::SceneCount() == 1; });
    console->levelInputField->SetText("4");
    InvokeCommand(console, "LoadLevel");
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 4);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no level scene"));
}

struct ParseCase {
    std::string text;
    int level;
};

// ParseLevel is static and works on text alone, so these cases need no engine.
class QAConsoleParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(QAConsoleParseTest, ReadsDecimalIntegersOnly) { EXPECT_EQ(QAConsole::ParseLevel(GetParam().text), GetParam().level); }

// Surrounding spaces and a sign are accepted. Trailing letters, a fraction, empty text and a
// number too large for an int all give 0, with no partial or wrapped result.
INSTANTIATE_TEST_SUITE_P(Cases, QAConsoleParseTest,
                         ::testing::Values(ParseCase{"7", 7}, ParseCase{" 12 ", 12}, ParseCase{"-2", -2},
                                           ParseCase{"+5", 5}, ParseCase{"", 0}, ParseCase{"4a", 0},
                                           ParseCase{"1.5", 0}, ParseCase{"99999999999", 0}));

class DebugToolsTest : public EngineTest {};

// A step that adds up to exactly one second, so the count is exact.
class FpsCounterTest : public EngineTest {
protected:
    EngineSettings MakeSettings() override {
        EngineSettings s = EngineTest::MakeSettings();
        // A power of two is exact in binary floating point, so 64 steps sum to exactly 1. Steps of
        // 1/60 would carry rounding error and could move the result by a frame.
        s.headlessStep = 1.0 / 64.0;
        return s;
    }
};

// The first frame does not count, so 64 frames hold 63 counted ones and the text appears in frame
// 65. The next second needs exactly 64 more.
TEST_F(FpsCounterTest, ShowsTheFramesOfTheLastSecond) {
    auto* go = GameObject::Create("FPS");
    auto* counter = go->AddComponent<FPSCounter>();
    counter->counterText = go->AddComponent<Text>();
    counter->counterText->text = "--";
    engine->RunFrames(64);  // the count starts a frame after the start
    EXPECT_EQ(counter->counterText->text, "--");
    engine->Frame();
    EXPECT_EQ(counter->counterText->text, "64");
    // Resetting the text makes the next write visible, as it would be "64" again.
    counter->counterText->text = "--";
    engine->RunFrames(63);
    EXPECT_EQ(counter->counterText->text, "--");
    engine->Frame();
    EXPECT_EQ(counter->counterText->text, "64");  // counted afresh
}

// The first request is due at 1 s and the second, made at 0.5 s, at 1.5 s. The object is still
// there at 0.9 s and gone at 1.1 s, so the earlier request stands.
TEST_F(DebugToolsTest, AutoDestroyKeepsItsFirstRequestWhenEnabledAgain) {
    auto* go = GameObject::Create("Spark");
    go->AddComponent<AutoDestroy>();  // one second by default
    // This reference tests false once the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> spark(go);
    engine->RunSeconds(0.5);
    go->SetActive(false);
    go->SetActive(true);  // asks again for 1.5 s
    engine->RunSeconds(0.4);
    EXPECT_TRUE(spark);
    engine->RunSeconds(0.2);
    EXPECT_FALSE(spark);
}

// Before Init the player references are empty, so both commands end in logged errors. Init then
// finds the players on the same object, and Play works without errors.
TEST_F(DebugToolsTest, AnimationTestersFindTheirPlayerOnInitAndFailWithoutOne) {
    auto* go = GameObject::Create("Tester");
    auto* animator = go->AddComponent<Animator>();
    auto* legacy = go->AddComponent<Animation>();
    auto* a = go->AddComponent<AnimationTester_Animator>();
    auto* l = go->AddComponent<AnimationTester_Legacy>();
    InvokeCommand(a, "Play");
    InvokeCommand(l, "Play");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "animator"));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "anim"));
    a->Init();
    l->Init();
    EXPECT_EQ(a->animator.Get(), animator);
    EXPECT_EQ(l->anim.Get(), legacy);
    // Drops the errors provoked above, so the count covers just the two calls that follow.
    log->Clear();
    a->Play();
    l->Play();
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// The tester's own object also has an Animator, so Init has something to find. It must fill an
// empty reference and leave one that is already set.
TEST_F(DebugToolsTest, AnAuthoredAnimatorIsKeptByInit) {
    auto* other = GameObject::Create("Other")->AddComponent<Animator>();
    auto* go = GameObject::Create("Tester");
    go->AddComponent<Animator>();
    auto* a = go->AddComponent<AnimationTester_Animator>();
    a->animator = other;
    a->Init();
    EXPECT_EQ(a->animator.Get(), other);
}

}  // namespace

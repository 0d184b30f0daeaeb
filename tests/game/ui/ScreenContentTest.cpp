/*
 * Builds a small screen from scene JSON and checks that its authored references and button actions
 * carry a level from start to win, on to the next, and through restart and replay. SetUp checks
 * the document, builds it into the active scene and keeps the menu, through which the tests reach
 * the win and lose screens and the restart button. Buttons are pressed directly, without touches,
 * so what is tested is the authored target and command of each onClick. Frames are run only where
 * a start or a fade needs time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsHelperTestAccess.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/ui/MenuUI.h"
#include "engine/particles/ParticleSystem.h"
#include "game/ui/LoseUI.h"
#include "game/ui/WinUI.h"

using namespace engine;

namespace {

// A screen laid out in content the way the main scene is: every reference by
// path, every button's action authored. Loading content with "CustomLevelsProvider"
// finishes at once.
const char* ScreenScene = R"({"objects": [
  {"name": "SaveLoadSystem", "components": [{"type": "SaveLoadSystem"}]},
  {"name": "GameC", "components": [{"type": "GameC", "levelsAmount": 3}]},
  {"name": "LevelsController", "components": [{"type": "CustomLevelsProvider"}, {"type": "LevelsController"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Level"},
                                     {"type": "LevelUI", "levelText": "Canvas/Level#Text"}]},
    {"name": "Restart", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                       {"type": "Button", "onClick": [{"target": "Canvas/Level#LevelUI", "command": "Restart"}]}]},
    {"name": "Coins", "tag": "CoinUI", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"},
                                                      {"type": "CoinsForm", "coinsCount": "Canvas/Coins#Text"}]},
    {"name": "Diamonds", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-"},
                                        {"type": "DiamondsForm", "coinsCount": "Canvas/Diamonds#Text"}]},
    {"name": "Win", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
                    {"type": "WinUI", "fadeTime": 0.3, "effects": ["Canvas/Win/Burst#ParticleSystem"], "button": "Canvas/Win/Next#Button"}],
     "children": [
       {"name": "Burst", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
       {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                       {"type": "Button", "onClick": [{"target": "Canvas/Win#WinUI", "command": "Hide"}]}]}]},
    {"name": "Lose", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
                    {"type": "LoseUI", "button": "Canvas/Lose/Replay#Button"}],
     "children": [
       {"name": "Replay", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                         {"type": "Button", "onClick": [{"target": "Canvas/Lose#LoseUI", "command": "Hide"}]}]}]},
    {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Tutorial_HoldToMove", "hand": "Canvas/Hint/Hand#RectTransform",
                                                                "moveTime": 1, "pressTime": 0.5, "interval": 1}],
     "children": [{"name": "Hand", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Black", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 1]}]},
    {"name": "Menu", "components": [{"type": "MenuUI", "winUI": "Canvas/Win#WinUI", "loseUI": "Canvas/Lose#LoseUI",
                                     "levelUI": "Canvas/Level#LevelUI", "coinsUI": "Canvas/Coins",
                                     "blackImage": "Canvas/Black#Image", "restartButton": "Canvas/Restart#Button"},
                                    {"type": "TutorialController", "tutorialItems": ["Canvas/Hint#Tutorial_HoldToMove"],
                                     "firstLevelHint": "Canvas/Hint#Tutorial_HoldToMove"}]}
  ]}
]})";

class ScreenContentTest : public testing_support::EngineTest {
protected:
    // The order matters: the session state is cleared before any game object exists, and the
    // document is checked before it is built, so a content mistake stops the test with its message
    // and not with a half-made scene.
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsHelperTestAccess::ResetSession();
        auto doc = nlohmann::json::parse(ScreenScene);
        auto errors = ContentLoader::CheckDocument(doc, "screen.scene.json", false);
        ASSERT_TRUE(errors.empty()) << errors.front().Message();
        ContentLoader::BuildScene(doc, "screen.scene.json", engine->ActiveScene());
        menu = MenuUI::Instance.Get();
        ASSERT_NE(menu, nullptr);
    }
    // Finds the object by its bare name, with no path, and expects the Text on that same object.
    Text* Label(const char* name) { return GameObject::Find(name)->GetComponent<Text>(); }
    MenuUI* menu = nullptr;
};

TEST_F(ScreenContentTest, TheAuthoredScreenPlaysALevelThroughToTheNextOne) {
    // Set before the first frame, so the counter starts out at 250 and two frames are enough to
    // read it, with no count-up to wait for.
    SLS::Data().Game.Coins.SetValue(250);
    engine->RunFrames(2);
    EXPECT_EQ(Label("Level")->text, "Level 1");
    EXPECT_EQ(Label("Coins")->text, "250");
    // The label is authored as "-", so reading "0" shows that the form writes a zero too and does
    // not leave the placeholder standing.
    EXPECT_EQ(Label("Diamonds")->text, "0");
    EXPECT_TRUE(GameObject::Find("Hint")->ActiveSelf());
    engine->RunSeconds(0.3);
    // The black image is authored fully opaque, so an alpha of 0 means that the menu has faded it
    // out.
    EXPECT_FLOAT_EQ(menu->blackImage->color.a, 0.0f);
    EXPECT_TRUE(menu->restartButton->IsInteractable());

    GameC::Instance->LevelEnd(true);
    WinUI* win = menu->winUI.Get();
    EXPECT_TRUE(win->gameObject->ActiveSelf());
    // The burst is authored with playOnAwake off and no frame has run since LevelEnd, so it plays
    // only because showing the win screen started it.
    EXPECT_TRUE(win->effects[0]->IsPlaying());
    // Just past the authored fadeTime of 0.3, after which the alpha must have reached exactly 1.
    engine->RunSeconds(0.35);
    EXPECT_FLOAT_EQ(win->canvasGroup->alpha, 1.0f);
    // Runs the authored action, the Hide command on WinUI, which also moves on to the next level.
    // The label is read with no frame in between, as the level provider finishes loading at once.
    win->button->Press();
    EXPECT_EQ(Label("Level")->text, "Level 2");
    // The screen stays active while it fades out, so its flag is read only after more than the 0.3
    // seconds of the fade.
    engine->RunSeconds(0.4);
    EXPECT_FALSE(win->gameObject->ActiveSelf());
    EXPECT_EQ(SLS::Data().TutorialData.Passed.Value(), std::vector<int>{0});
    // Catches problems that the other checks would miss, such as a reference or command that fails
    // with only a logged error.
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ScreenContentTest, TheAuthoredRestartAndReplayButtonsStartTheSameLevel) {
    // Lets the first level start before the subscription below, so the counter sees only the
    // starts caused by the buttons.
    engine->RunFrames(2);
    int starts = 0;
    GameC::Instance->OnLevelStart.Subscribe([&](int) { ++starts; });
    menu->restartButton->Press();
    EXPECT_EQ(starts, 1);
    // Shows the lose screen directly, without ending the level, so the one further start can come
    // only from the replay button.
    menu->loseUI->Show();
    engine->RunSeconds(0.3);
    menu->loseUI->button->Press();
    EXPECT_EQ(starts, 2);
    // Two starts and still "Level 1": neither button advances the level.
    EXPECT_EQ(Label("Level")->text, "Level 1");
}

}  // namespace

/*
 * Runs the menu's screens over a hand-built set of objects, without authored content, and checks
 * the timing of its fades and locks. Starting a level covers the picture and locks the restart
 * button; the load stays open until the test calls provider->Finish(), which unlocks the button
 * and starts the overlay's fade. Ending the level shows the win or lose screen, whose button hides
 * it and thereby starts the next or the same level. Frames last a sixtieth of a second, so the
 * frame counts between the checks are positions within the fades.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SLS.h"
#include "game/ui/LoseUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/WinUI.h"
#include "game/ui/Quillon/LevelUI.h"

using namespace engine;

namespace {

class MenuUITest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        black = MakeImage("Black");
        // Starts out transparent, so an opaque overlay in a test can only come from the menu
        // reacting to a load.
        black->color = Color(0, 0, 0, 0);
        restart = MakeButton("Restart");

        GameObject* winObject = GameObject::Create("Win");
        winObject->AddComponent<RectTransform>();
        winGroup = winObject->AddComponent<CanvasGroup>();
        winGroup->alpha = 0;
        win = winObject->AddComponent<WinUI>();
        win->button = MakeButton("Next", winObject->transform);
        confetti = GameObject::Create("Confetti", winObject->transform)->AddComponent<ParticleSystem>();
        // Stopped here so that IsPlaying() after a win proves that showing the screen started the
        // effect.
        confetti->Stop(true);
        win->effects = {confetti};
        // Hide is the button's whole action: besides fading the screen out it moves the game on,
        // which is why the tests see a new level start right after the press.
        win->button->onClick.AddListener([this] { win->Hide(); });
        winObject->SetActive(false);

        GameObject* loseObject = GameObject::Create("Lose");
        loseObject->AddComponent<RectTransform>();
        loseGroup = loseObject->AddComponent<CanvasGroup>();
        loseGroup->alpha = 0;
        lose = loseObject->AddComponent<LoseUI>();
        lose->button = MakeButton("Replay", loseObject->transform);
        lose->button->onClick.AddListener([this] { lose->Hide(); });
        loseObject->SetActive(false);

        menu = GameObject::Create("Menu")->AddComponent<MenuUI>();
        menu->winUI = win;
        menu->loseUI = lose;
        menu->blackImage = black;
        menu->restartButton = restart;

        levelLabel = MakeText("LevelLabel", "authored")->gameObject->AddComponent<Quillon::UI::LevelUI>();
        levelLabel->levelText = levelLabel->GetComponent<Text>();
        restart->onClick.AddListener([this] { levelLabel->Restart(); });

        // Collects the level numbers in the order they start, so a test can check both how many
        // starts there were and which levels they were for.
        game->OnLevelStart.Subscribe([this](int n) { starts.push_back(n); });
    }
    // Loaded, and the overlay's fade over.
    void StartLoadedLevel() {
        StartGame();
        // The load never finishes by itself; without this call the overlay would stay opaque and
        // the restart button locked.
        provider->Finish();
        engine->RunSeconds(0.5);
    }

    Image* black = nullptr;
    Button* restart = nullptr;
    CanvasGroup* winGroup = nullptr;
    CanvasGroup* loseGroup = nullptr;
    WinUI* win = nullptr;
    LoseUI* lose = nullptr;
    ParticleSystem* confetti = nullptr;
    MenuUI* menu = nullptr;
    Quillon::UI::LevelUI* levelLabel = nullptr;
    std::vector<int> starts;
};

TEST_F(MenuUITest, TheOverlayCoversTheLoadAndFadesAwayInAFifthOfASecond) {
    StartGame();
    ASSERT_EQ(provider->requests, std::vector<int>{0});
    EXPECT_FLOAT_EQ(black->color.a, 1.0f);
    EXPECT_FLOAT_EQ(black->color.r, 0.0f);
    engine->RunFrames(20);  // loading takes as long as it takes: the overlay stays
    EXPECT_FLOAT_EQ(black->color.a, 1.0f);

    provider->Finish();
    engine->RunFrames(6);  // 0.1 s
    // Six of the fade's twelve frames give an alpha of 0.5. One frame is worth about 0.083, so the
    // tolerance allows for being one frame off.
    EXPECT_NEAR(black->color.a, 0.5f, 0.1f);
    engine->RunFrames(4);  // 0.167 s: not there yet
    EXPECT_GT(black->color.a, 0.0f);
    // Thirteen frames in total, about 0.217 s, one more than the fade needs.
    engine->RunFrames(3);  // past 0.2 s
    EXPECT_FLOAT_EQ(black->color.a, 0.0f);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(MenuUITest, RestartIsLockedFromLoadingStartUntilTheLevelIsLoaded) {
    StartGame();
    EXPECT_FALSE(restart->IsInteractable());
    restart->Press();
    EXPECT_EQ(starts, std::vector<int>{0});  // the press did nothing

    provider->Finish();
    EXPECT_TRUE(restart->IsInteractable());
    restart->Press();
    EXPECT_EQ(starts, (std::vector<int>{0, 0}));  // the same level again
    EXPECT_FALSE(restart->IsInteractable());     // and locked for its load
    EXPECT_FLOAT_EQ(black->color.a, 1.0f);
    EXPECT_EQ(provider->requests, (std::vector<int>{0, 0}));
}

TEST_F(MenuUITest, ALoadingStartDuringTheFadeDoesNotStopIt) {
    StartGame();
    provider->Finish();
    // Three frames are 0.05 s, a quarter of the fade, so it is still running when the next load
    // starts.
    engine->RunFrames(3);
    levelLabel->Restart();  // loading starts again mid-fade
    EXPECT_FLOAT_EQ(black->color.a, 1.0f);
    engine->RunFrames(1);
    EXPECT_LT(black->color.a, 1.0f);  // the old fade writes on
    engine->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(black->color.a, 0.0f);
    // The lock and the overlay do not depend on each other: the first load's fade runs to its end
    // while the button waits for the second load.
    EXPECT_FALSE(restart->IsInteractable());  // still loading, so still locked
}

TEST_F(MenuUITest, WinningFadesInTheWinScreenWithItsEffectsAndItsButtonMovesOn) {
    StartLoadedLevel();
    game->LevelEnd(true);
    EXPECT_TRUE(win->gameObject->ActiveSelf());
    EXPECT_FALSE(lose->gameObject->ActiveSelf());
    EXPECT_TRUE(win->button->IsInteractable());
    EXPECT_TRUE(confetti->IsPlaying());
    engine->RunFrames(6);
    EXPECT_NEAR(winGroup->alpha, 0.5f, 0.1f);
    engine->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(winGroup->alpha, 1.0f);

    win->button->Press();
    EXPECT_FALSE(win->button->interactable);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    // The next level starts on the press itself and not after the fade, so the win screen fades
    // out while the new level is already loading.
    EXPECT_EQ(starts, (std::vector<int>{0, 1}));
    EXPECT_FALSE(restart->IsInteractable());  // the next level is loading
    engine->RunFrames(6);
    EXPECT_NEAR(winGroup->alpha, 0.5f, 0.1f);
    // The object stays active until its alpha reaches zero; switching it off earlier would cut the
    // fade short.
    EXPECT_TRUE(win->gameObject->ActiveSelf());
    engine->RunSeconds(0.25);
    EXPECT_FLOAT_EQ(winGroup->alpha, 0.0f);
    EXPECT_FALSE(win->gameObject->ActiveSelf());
}

TEST_F(MenuUITest, PressingNextDuringTheFadeInFadesOutFromTheAlphaReached) {
    StartLoadedLevel();
    game->LevelEnd(true);
    engine->RunFrames(6);
    const float reached = winGroup->alpha;
    // Makes sure the press falls in the middle of the fade-in. At 0 or 1 the check for a jump
    // would prove nothing.
    ASSERT_GT(reached, 0.3f);
    ASSERT_LT(reached, 0.7f);
    win->button->Press();
    EXPECT_FLOAT_EQ(winGroup->alpha, reached);  // no jump
    engine->RunFrames(3);
    // If the fade-in went on beside the fade-out, both would write the alpha and it could rise
    // again.
    EXPECT_LT(winGroup->alpha, reached);  // going down, not up
    engine->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(winGroup->alpha, 0.0f);
    EXPECT_FALSE(win->gameObject->ActiveSelf());
}

TEST_F(MenuUITest, LosingShowsTheLoseScreenAndItsButtonReplaysTheSameLevel) {
    // Set before the game starts, so that the first start already uses level 4. A level other than
    // 0 also shows that a replay keeps the number and does not fall back to the first level.
    SLS::Data().Game.Level.SetValue(4);
    StartLoadedLevel();
    game->LevelEnd(false);
    EXPECT_TRUE(lose->gameObject->ActiveSelf());
    EXPECT_FALSE(win->gameObject->ActiveSelf());
    EXPECT_TRUE(lose->button->IsInteractable());
    engine->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(loseGroup->alpha, 1.0f);

    lose->button->Press();
    EXPECT_EQ(starts, (std::vector<int>{4, 4}));
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 4);
    EXPECT_EQ(levelLabel->levelText->text, "Level 5");
    engine->RunSeconds(0.3);
    EXPECT_FALSE(lose->gameObject->ActiveSelf());
    EXPECT_FALSE(lose->button->interactable);
}

TEST_F(MenuUITest, AMissingScreenIsLoggedAndTheRestOfTheFlowGoesOn) {
    menu->loseUI = nullptr;
    StartLoadedLevel();
    game->LevelEnd(false);
    // The message has to name the unassigned field, so that the missing reference can be found
    // from the log.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "loseUI"));
    EXPECT_FALSE(lose->gameObject->ActiveSelf());
    game->RestartLevel();
    EXPECT_FLOAT_EQ(black->color.a, 1.0f);  // the hub still reacts to the next load
}

TEST_F(MenuUITest, ADestroyedHubStopsListening) {
    StartLoadedLevel();
    Object::Destroy(menu->gameObject);
    // Runs a frame so that the destruction has taken effect before the level ends.
    engine->Frame();
    game->LevelEnd(true);
    EXPECT_FALSE(win->gameObject->ActiveSelf());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace

// The shipped game played from the keyboard alone, through the same input
// state the window fills: arrows and W, A, S, D steer (the on-screen joystick
// shows it), Space catches, Enter takes the result screen's button, Esc opens
// and closes the settings.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "e2e/ReachableGoalToy.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/claw/ClawController.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "game/ui/MenuUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/WinUI.h"

using namespace engine;

namespace {

class KeyboardPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        ASSERT_TRUE(RunUntil([] { return LevelController::Instance && Claw(); }, 5));
        engine->RunSeconds(2.0);  // the pit fills
    }
    static ClawController* Claw() {
        LevelController* level = LevelController::Instance.Get();
        return level ? level->GetComponentInChildren<ClawController>() : nullptr;
    }
    static Joystick* Stick() { return LevelController::Instance->joystick.Get(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine->Frame();
        return done();
    }
    void Tap(KeyCode k) {
        Input::FeedKey(k, true);
        engine->Frame();
        Input::FeedKey(k, false);
        engine->Frame();
    }
    GameObject* GoalToy() { return testing_support::ReachableGoalToy(Claw()); }
    // Holds the arrow keys towards the point until the claw is over it, as a player would.
    void SteerOver(Vector3 goal) {
        for (int i = 0; i < 600; ++i) {
            const Vector3 c = Claw()->transform->Position();
            const float dx = goal.x - c.x, dz = goal.z - c.z;
            Input::FeedKey(KeyCode::RightArrow, dx > 0.04f);
            Input::FeedKey(KeyCode::LeftArrow, dx < -0.04f);
            Input::FeedKey(KeyCode::UpArrow, dz > 0.04f);
            Input::FeedKey(KeyCode::DownArrow, dz < -0.04f);
            if (std::abs(dx) <= 0.04f && std::abs(dz) <= 0.04f) break;
            engine->Frame();
        }
        engine->Frame();
    }
};

TEST_F(KeyboardPlayTest, ArrowsAndWasdSteerTheClawAndTheJoystickShowsTheDirection) {
    ClawController* claw = Claw();
    const float x0 = claw->transform->Position().x;
    Input::FeedKey(KeyCode::LeftArrow, true);
    engine->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Stick()->Horizontal(), -1.0f);
    EXPECT_FLOAT_EQ(Stick()->Vertical(), 0.0f);
    EXPECT_LT(Stick()->handle->anchoredPosition.x, -10.0f);  // the handle leans the same way
    EXPECT_LT(claw->transform->Position().x, x0 - 0.1f);
    Input::FeedKey(KeyCode::LeftArrow, false);
    engine->Frame();
    EXPECT_EQ(Stick()->Direction(), Vector2(0, 0));
    EXPECT_EQ(Stick()->handle->anchoredPosition, Vector2(0, 0));
    const Vector3 stopped = claw->transform->Position();
    engine->RunSeconds(0.3);
    EXPECT_NEAR(claw->transform->Position().x, stopped.x, 0.02f);

    // W and D together: up and to the right, no faster than one key.
    Input::FeedKey(KeyCode::W, true);
    Input::FeedKey(KeyCode::D, true);
    engine->Frame();
    EXPECT_NEAR(Stick()->Horizontal(), std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(Stick()->Vertical(), std::sqrt(0.5f), 1e-4);
    Input::FeedKey(KeyCode::W, false);
    Input::FeedKey(KeyCode::D, false);
    engine->Frame();
    EXPECT_EQ(Stick()->Direction(), Vector2(0, 0));
}

TEST_F(KeyboardPlayTest, EscOpensAndClosesTheSettings) {
    SettingsUI* settings = MenuUI::Instance->settingsUI.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->SettingsOpened());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(settings->SettingsOpened());
    engine->RunSeconds(0.3);
    EXPECT_TRUE(settings->vibrationButton->gameObject->ActiveSelf());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(settings->SettingsOpened());
}

TEST_F(KeyboardPlayTest, TheFirstLevelIsWonFromTheKeyboardAloneAndEnterGoesOn) {
    GameC* game = GameC::Instance.Get();
    int catches = 0;
    while (!game->LevelEnded() && catches < 6) {
        GameObject* toy = GoalToy();
        ASSERT_NE(toy, nullptr) << "no duck in reach";
        SteerOver(toy->transform->Position());
        const std::string movesBefore = LevelController::Instance->movesText->text;
        Tap(KeyCode::Space);
        if (!Claw()->IsCatching()) continue;  // refused; steer again
        ++catches;
        EXPECT_NE(LevelController::Instance->movesText->text, movesBefore);
        RunUntil([&] { return !Claw() || !Claw()->IsCatching(); }, 30);
        RunUntil([&] { return game->LevelEnded(); }, 3);  // the toy falls through the chute
    }
    ASSERT_TRUE(game->LevelEnded()) << catches << " catches";
    EXPECT_TRUE(LevelController::Instance->levelWin);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);

    // Enter takes the win screen's button once it is up, and the second level starts.
    WinUI* win = MenuUI::Instance->winUI.Get();
    ASSERT_TRUE(RunUntil([&] { return win->button->IsInteractable(); }, 5));
    Tap(KeyCode::Return);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    ASSERT_TRUE(RunUntil([&] { return !game->LevelEnded() && LevelController::Instance && Claw(); }, 5));
}

}  // namespace

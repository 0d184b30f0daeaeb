// The shipped game played with the mouse alone on a landscape desktop, from
// the window's own events: the portrait game sits in a frame in the middle,
// and every click and drag is mapped through it. The joystick is dragged,
// the 3D catch button clicked where it is drawn, then the win screen's button.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "TestHarness.h"
#include "e2e/ReachableGoalToy.h"
#include "app/EngineSetup.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SdlInput.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "game/ui/MenuUI.h"
#include "game/ui/WinUI.h"

using namespace engine;

namespace {

constexpr int kWindowW = 1920, kWindowH = 1080;

class MousePlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::ConfigureEngine(*engine);
        frame = ScreenLayout::Fit(kWindowW, kWindowH);
        Screen::SetSize(frame.width, frame.height);  // as the window does on a 1920x1080 screen
        input.SetFrame(frame);
        ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
        ASSERT_TRUE(RunUntil([] { return LevelController::Instance && Claw(); }, 5));
        engine->RunSeconds(2.0);
    }
    static ClawController* Claw() {
        LevelController* level = LevelController::Instance.Get();
        return level ? level->GetComponentInChildren<ClawController>() : nullptr;
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine->Frame();
        return done();
    }
    // A mouse event at a point of the game's frame, given as the window would: window pixels, y down.
    void Mouse(Uint32 type, Vector2 inFrame) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(std::lround(inFrame.x)) + frame.x;
        const int y = kWindowH - (static_cast<int>(std::lround(inFrame.y)) + frame.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.Feed(e, Vector2(kWindowW, kWindowH), Vector2(kWindowW, kWindowH));
    }
    void Click(Vector2 at) {
        Mouse(SDL_MOUSEMOTION, at);
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        engine->Frame();
        Mouse(SDL_MOUSEBUTTONUP, at);
        engine->Frame();
    }
    GameObject* GoalToy() { return testing_support::ReachableGoalToy(Claw()); }
    // Presses the joystick's middle and drags towards the goal until the claw is over it.
    void DragOver(Vector3 goal) {
        Joystick* stick = LevelController::Instance->joystick.Get();
        const Rect base = stick->base->WorldRect();
        const Vector2 middle = base.Center();
        Mouse(SDL_MOUSEMOTION, middle);
        Mouse(SDL_MOUSEBUTTONDOWN, middle);
        for (int i = 0; i < 600; ++i) {
            const Vector3 c = Claw()->transform->Position();
            const Vector2 d(goal.x - c.x, goal.z - c.z);
            if (glm::length(d) <= 0.04f) break;
            const float reach = std::min(1.0f, glm::length(d) * 4.0f) * base.width * 0.45f;
            Mouse(SDL_MOUSEMOTION, middle + glm::normalize(d) * reach);
            engine->Frame();
        }
        Mouse(SDL_MOUSEBUTTONUP, middle);
        engine->Frame();
    }
    Vector2 OnScreen(const Transform* t) {
        const Vector3 p = Camera::Main()->WorldToScreenPoint(t->Position());
        return {p.x, p.y};
    }

    GameFrame frame;
    platform::SdlInput input;
};

TEST_F(MousePlayTest, TheFirstLevelIsWonWithTheMouseAloneThroughTheLetterbox) {
    EXPECT_EQ(frame.width, 608);
    GameC* game = GameC::Instance.Get();
    int catches = 0;
    while (!game->LevelEnded() && catches < 6) {
        GameObject* toy = GoalToy();
        ASSERT_NE(toy, nullptr) << "no duck in reach";
        DragOver(toy->transform->Position());
        CatchToyButton* button = LevelController::Instance->GetComponentInChildren<CatchToyButton>();
        Click(OnScreen(button->transform));
        if (!Claw()->IsCatching()) continue;
        ++catches;
        RunUntil([&] { return !Claw() || !Claw()->IsCatching(); }, 30);
        RunUntil([&] { return game->LevelEnded(); }, 3);
    }
    ASSERT_TRUE(game->LevelEnded()) << catches << " catches";
    EXPECT_TRUE(LevelController::Instance->levelWin);

    engine::Button* next = MenuUI::Instance->winUI->button.Get();
    ASSERT_TRUE(RunUntil([&] { return next->IsInteractable(); }, 5));
    Click(next->GetComponent<RectTransform>()->WorldRect().Center());
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
}

}  // namespace

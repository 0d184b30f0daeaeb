// What a player sees, drawn through the real window and GL path: the level
// at start, the win screen after the bot wins, the lose screen after it
// loses. Each picture is checked to be that screen by the pixels of its own
// panels. Needs a display (run under xvfb-run); without one it skips.
// CLAW_TEST_SHOTS=DIR keeps the three pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "DrawTestFixture.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsSession.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoplayBot.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/level/LevelController.h"
#include "game/ui/LevelMapUI.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb Hex(const char* s) {
    unsigned v = std::stoul(s + 1, nullptr, 16);
    return {static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

class ScreenWalkthroughTest : public testing_support::DrawTest {
protected:
    render::PixelImage Shoot(const std::string& name) { return DrawTest::Shoot(name, 360, 640); }
    // The colour drawn at a point of an element, given as fractions of its rectangle.
    Rgb ColourIn(const render::PixelImage& img, const std::string& path, float fx, float fy) {
        Rect r = Ui(path)->GetComponent<RectTransform>()->WorldRect();
        const uint8_t* p = img.At(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string Show(Rgb c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            engine->Frame();
        }
        return done();
    }
    bool ScreenUp(const std::string& path) {
        GameObject* go = Ui(path);
        return go->ActiveSelf() && go->GetComponent<CanvasGroup>()->alpha >= 1.0f;
    }

};

TEST_F(ScreenWalkthroughTest, TheLevelThenTheWinScreenThenTheLoseScreen) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    auto* bot = GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    bot->output = [](const std::string&) {};
    bot->quitWhenDone = false;
    const Rgb coral = Hex("#FF5F5F"), pink = Hex("#FF5FA2"), teal = Hex("#2ED3B7"), card = Hex("#FFF6FB");

    // The level at start: the overlay gone, the level label and its restart button drawn.
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance && Ui("Black")->GetComponent<Image>()->color.a == 0; }, 5));
    render::PixelImage level = Shoot("1-level");
    EXPECT_TRUE(Near(ColourIn(level, "HUD/Restart", 0.5f, 0.08f), coral)) << Show(ColourIn(level, "HUD/Restart", 0.5f, 0.08f));
    EXPECT_TRUE(Near(ColourIn(level, "HUD/ClawMachine", 0.5f, 0.06f), teal));

    // The bot plays on; each result screen is drawn the first time it is up.
    // Once it has won, the next level gets a single move, which cannot collect
    // that level's goal toys, so the bot loses it.
    bool wonShot = false, lostShot = false;
    LevelController* shortened = nullptr;
    for (int attempt = 0; attempt < 6 && !(wonShot && lostShot); ++attempt) {
        ASSERT_TRUE(RunUntil([&] {
            if (wonShot && LevelController::Instance && LevelController::Instance.Get() != shortened &&
                !Ui("WinScreen")->ActiveSelf()) {
                shortened = LevelController::Instance.Get();
                shortened->moveAmount = 1;
            }
            return (!wonShot && ScreenUp("WinScreen")) || (!lostShot && ScreenUp("LoseScreen"));
        }, 240)) << "no result screen came up";
        if (ScreenUp("WinScreen")) {
            engine->RunSeconds(0.55);  // the first star of the win fills in (the bot taps on after a second)
            render::PixelImage win = Shoot("2-win");
            wonShot = true;
            EXPECT_TRUE(Near(ColourIn(win, "WinScreen/Card", 0.04f, 0.5f), card)) << Show(ColourIn(win, "WinScreen/Card", 0.04f, 0.5f));
            EXPECT_TRUE(Near(ColourIn(win, "WinScreen/Card/Ribbon", 0.06f, 0.5f), pink));
            EXPECT_TRUE(Near(ColourIn(win, "WinScreen/Card/Next", 0.12f, 0.5f), teal));
            EXPECT_TRUE(Near(ColourIn(win, "WinScreen/Card/Stars/Star1", 0.5f, 0.45f), Hex("#FFD15A"), 60));
        } else {
            render::PixelImage lose = Shoot("3-lose");
            lostShot = true;
            EXPECT_TRUE(Near(ColourIn(lose, "LoseScreen/Card", 0.04f, 0.5f), card));
            EXPECT_TRUE(Near(ColourIn(lose, "LoseScreen/Card/Ribbon", 0.06f, 0.5f), coral));
            EXPECT_TRUE(Near(ColourIn(lose, "LoseScreen/Card/Replay", 0.12f, 0.5f), pink));
            // Not the win screen: no next button where it would be drawn.
            EXPECT_FALSE(Near(ColourIn(lose, "WinScreen/Card/Next", 0.12f, 0.5f), teal));
        }
        engine->RunSeconds(0.5);  // past this screen's fade
    }
    EXPECT_TRUE(wonShot && lostShot);
}

// The level map over a level, and the ending after the last level's win.
TEST_F(ScreenWalkthroughTest, TheLevelMapThenTheEnding) {
    Prefs::SetString("Data", R"({"Game":{"Level":{"Value":9},"Stars":{"Value":[3,2,1,3,3,2,3,1,2]}}})");
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance && Ui("Black")->GetComponent<Image>()->color.a == 0; }, 5));
    render::PixelImage level = Shoot("4-level-map-button");
    EXPECT_TRUE(Near(ColourIn(level, "HUD/Map", 0.12f, 0.5f), Hex("#7B5CFF"))) << Show(ColourIn(level, "HUD/Map", 0.12f, 0.5f));

    Ui("LevelMap")->GetComponent<LevelMapUI>()->Open();
    engine->RunSeconds(0.4);
    render::PixelImage map = Shoot("5-level-map");
    EXPECT_TRUE(Near(ColourIn(map, "LevelMap/Footer/Play", 0.08f, 0.5f), Hex("#2ED3B7"))) << Show(ColourIn(map, "LevelMap/Footer/Play", 0.08f, 0.5f));
    EXPECT_TRUE(Near(ColourIn(map, "LevelMap/Header/Close", 0.5f, 0.1f), Hex("#FF5F5F")));
    // A level not reached yet is drawn locked; a won one in its pit's colour.
    EXPECT_TRUE(Near(ColourIn(map, "LevelMap/Viewport/Path/Level 11/Face", 0.5f, 0.15f), Hex("#9C98B5")))
        << Show(ColourIn(map, "LevelMap/Viewport/Path/Level 11/Face", 0.5f, 0.15f));
    EXPECT_FALSE(Near(ColourIn(map, "LevelMap/Viewport/Path/Level 9/Face", 0.5f, 0.15f), Hex("#9C98B5")));
    Ui("LevelMap")->GetComponent<LevelMapUI>()->Close();
    engine->RunSeconds(0.4);

    const int last = GameC::Instance->LevelsPlayable() - 1;
    SLS::Data().Game.Level.SetValue(last);
    GameC::Instance->RestartLevel();
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance && Ui("Black")->GetComponent<Image>()->color.a == 0; }, 5));
    engine->RunSeconds(0.5);
    LevelController::Instance->CatchToyMove();
    GameC::Instance->LevelEnd(true);
    ASSERT_TRUE(RunUntil([&] { return ScreenUp("WinScreen"); }, 3));
    engine->RunSeconds(0.3);
    Ui("WinScreen/Card/Next")->GetComponent<Button>()->Press();
    ASSERT_TRUE(RunUntil([&] { return ScreenUp("Finale"); }, 3));
    render::PixelImage finale = Shoot("6-finale");
    EXPECT_TRUE(Near(ColourIn(finale, "Finale/Card", 0.04f, 0.5f), Hex("#FFF6FB")));
    EXPECT_TRUE(Near(ColourIn(finale, "Finale/Card/Again", 0.1f, 0.5f), Hex("#2ED3B7")));
}

}  // namespace

/*
 * Plays the main scene as a player would and checks what its interface shows and does, from
 * counters, settings and end screens to hints, layout and camera on several screen shapes. A test
 * starts a level, acts through taps, touches or direct calls on the game's objects, runs frames so
 * that fades and loading can finish, then reads labels, sprites, active flags and stored data.
 * Tests that vary the screen restart, set the size and load the scene, in that order, for each
 * case. Haptics and the screen size outlive a scene, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "MainSceneFixture.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/SLS.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/claw/CollectorController.h"
#include "game/util/QAConsole.h"

using namespace engine;

namespace {

class MainSceneInterfaceTest : public testing_support::MainSceneTest {
protected:
    void TearDown() override {
        Haptics::SetEnabled(true);  // process-wide: leave it as a fresh run has it
        MainSceneTest::TearDown();
    }
    // A missing label yields a text holding its path instead of a null pointer, so a failed
    // comparison prints which element was not found.
    std::string Label(const std::string& path) {
        auto* t = UiComponent<Text>(path);
        return t ? t->text : "<no label " + path + ">";
    }
    std::string SpriteOf(const std::string& path) {
        auto* img = UiComponent<Image>(path);
        return img && img->sprite ? img->sprite->resourcePath : "<none>";
    }
};

TEST_F(MainSceneInterfaceTest, TheFirstLevelShowsItsLabelCountersAndNoOverlay) {
    StartGame();
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 1");
    EXPECT_FLOAT_EQ(UiComponent<Image>("Black")->color.a, 0.0f);
    EXPECT_TRUE(UiComponent<Button>("HUD/Restart")->IsInteractable());
    EXPECT_FALSE(Ui("WinScreen")->ActiveSelf());
    EXPECT_FALSE(Ui("LoseScreen")->ActiveSelf());
    // The coin counter is the object coins fly to.
    EXPECT_EQ(GameObject::FindWithTag("CoinUI"), Ui("HUD/Coins"));
    // The values change while the level is already running, so the labels must follow the stored
    // data and not just read it once at start.
    SLS::Data().Game.Coins.SetValue(57);
    SLS::Data().Game.Diamonds.SetValue(3);
    engine->RunSeconds(1.2);  // the coin counter counts up
    EXPECT_EQ(Label("HUD/Coins/Count"), "57");
    EXPECT_EQ(Label("HUD/Diamonds/Count"), "3");
}

TEST_F(MainSceneInterfaceTest, TheRestartButtonReplaysTheLevelAndIsLockedWhileItLoads) {
    StartGame();
    LevelController* first = LevelController::Instance.Get();
    // Gets one entry per loading start. Comparing it with {false} below proves two things at once:
    // the event fired exactly once, and the button was already locked at that moment.
    std::vector<bool> interactableAtLoadingStart;
    LevelsController::Instance->OnLevelLoadingStart.Subscribe(
        [&] { interactableAtLoadingStart.push_back(UiComponent<Button>("HUD/Restart")->IsInteractable()); });
    Tap("HUD/Restart");
    // Both halves are needed: the instance may be null between two levels, and until the swap it
    // is still the old level. RunUntil turns the 3 seconds into at most 180 frames.
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance.Get() && LevelController::Instance.Get() != first; }, 3.0));
    EXPECT_EQ(interactableAtLoadingStart, std::vector<bool>{false});
    // The stored level counts from 0 while the label counts from 1, so 0 here is "Level 1": a
    // restart must not advance it.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
    engine->RunSeconds(0.5);
    EXPECT_TRUE(UiComponent<Button>("HUD/Restart")->IsInteractable());
    EXPECT_FLOAT_EQ(UiComponent<Image>("Black")->color.a, 0.0f);
}

TEST_F(MainSceneInterfaceTest, SoundAndVibrationSwitchedOffStayOffAfterARestart) {
    StartGame();
    EXPECT_FALSE(Ui("Settings/VibrationButton")->ActiveSelf());  // the panel starts closed
    Tap("Settings/Gear");
    // Gives the panel time to open, since Tap aims at wherever the element is drawn at that
    // moment.
    engine->RunSeconds(0.3);
    Tap("Settings/SoundButton");
    Tap("Settings/VibrationButton");
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_FALSE(SLS::Data().Settings.VibrationEnabled.Value());
    EXPECT_FALSE(Haptics::Enabled());
    EXPECT_EQ(SpriteOf("Settings/SoundButton/Icon"), "UI/SoundOff");
    EXPECT_EQ(SpriteOf("Settings/VibrationButton/Icon"), "UI/VibrationOff");
    // Closing hides the switches, so a tap where they were changes nothing.
    Tap("Settings/Gear");
    engine->RunSeconds(0.3);
    EXPECT_FALSE(Ui("Settings/VibrationButton")->ActiveSelf());
    EXPECT_FALSE(Ui("Settings/SoundButton")->ActiveSelf());
    // The hidden button still has a rectangle to aim at. Sound is off by now, so a tap that got
    // through would switch it back on and show up in the next check.
    Tap("Settings/SoundButton");
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    engine->RunSeconds(1.5);  // the save system's cooldown

    // The flag outlives the engine. Setting it to true first means that the false read after the
    // restart must come from the saved setting and not be left over from the taps above.
    Haptics::SetEnabled(true);
    Restart();
    StartGame();
    EXPECT_FALSE(SLS::Data().Settings.SoundEnabled.Value());
    EXPECT_FALSE(SLS::Data().Settings.VibrationEnabled.Value());
    EXPECT_FALSE(Haptics::Enabled());
    EXPECT_EQ(SpriteOf("Settings/SoundButton/Icon"), "UI/SoundOff");
    EXPECT_EQ(SpriteOf("Settings/VibrationButton/Icon"), "UI/VibrationOff");
}

TEST_F(MainSceneInterfaceTest, TheWinScreensButtonGoesOnAndTheLoseScreensReplays) {
    StartGame();
    // Ends the level directly as won, so the test does not depend on catching any toys.
    GameC::Instance->LevelEnd(true);
    engine->RunSeconds(0.5);
    ASSERT_TRUE(Ui("WinScreen")->ActiveSelf());
    EXPECT_FLOAT_EQ(UiComponent<CanvasGroup>("WinScreen")->alpha, 1.0f);
    // The screen stops taps from reaching the level behind it.
    LevelController* won = LevelController::Instance.Get();
    // Aims at the restart button's own centre while the win screen is up. The level instance must
    // stay the same one, as the screen has to take the tap.
    Tap("HUD/Restart");
    EXPECT_EQ(LevelController::Instance.Get(), won);
    Tap("WinScreen/Card/Next");
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance.Get() && LevelController::Instance.Get() != won; }, 3.0));
    engine->RunSeconds(0.5);
    // Winning moves the stored index from 0 to 1, which the pill shows as "Level 2".
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    EXPECT_EQ(Label("HUD/LevelPill/Label"), "Level 2");
    EXPECT_FALSE(Ui("WinScreen")->ActiveSelf());

    LevelController* lost = LevelController::Instance.Get();
    GameC::Instance->LevelEnd(false);
    engine->RunSeconds(0.5);
    ASSERT_TRUE(Ui("LoseScreen")->ActiveSelf());
    Tap("LoseScreen/Card/Replay");
    ASSERT_TRUE(RunUntil([&] { return LevelController::Instance.Get() && LevelController::Instance.Get() != lost; }, 3.0));
    engine->RunSeconds(0.5);
    // Still 1 after the replay: losing restarts the same level, where winning went on to the next.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    EXPECT_FALSE(Ui("LoseScreen")->ActiveSelf());
}

TEST_F(MainSceneInterfaceTest, TheClawMachineButtonSwitchesToTheMachinesScene) {
    StartGame();
    Tap("HUD/ClawMachine");
    engine->RunFrames(5);
    // The expected result depends on how many scenes the build holds: the machine's scene has
    // index 1, so it exists only with a count of at least 2.
    if (SceneManager::SceneCountInBuildSettings() > 1) {
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
    } else {
        // Without the machine in the build the game stays where it is and says why.
        EXPECT_TRUE(log->Contains("no scene at build index 1"));
        EXPECT_NE(GameObject::Find("UI"), nullptr);
    }
}

TEST_F(MainSceneInterfaceTest, TheQaConsoleIsHiddenUntilOpenedAndCountsFrames) {
    StartGame();
    EXPECT_FALSE(Ui("QA/Show")->ActiveSelf());
    EXPECT_FALSE(Ui("QA/Panel")->ActiveSelf());
    // The debug overlay's inspector runs the console's command by name.
    auto* qa = UiComponent<QAConsole>("QA");
    // Stops here if the console is missing, as the pointer is handed on to InvokeCommand.
    ASSERT_NE(qa, nullptr);
    ASSERT_TRUE(InvokeCommand(qa, "OpenConsole"));
    EXPECT_TRUE(Ui("QA/Panel")->ActiveSelf());
    // A little over one second, so that the counter has a full second of frames behind it when it
    // is read.
    engine->RunSeconds(1.2);
    // Frames of the last second, give or take the one the float sum lands on.
    EXPECT_NEAR(std::stoi(Label("QA/Panel/Fps")), 60, 1);
    Tap("QA/Panel/Close");
    EXPECT_FALSE(Ui("QA/Panel")->ActiveSelf());
}

TEST_F(MainSceneInterfaceTest, TheHoldToMoveHintLetsTheFingerThroughToTheJoystick) {
    StartGame();
    ASSERT_TRUE(Ui("Tutorial/HoldToMove")->ActiveInHierarchy()) << "a fresh player sees the hint on level 1";
    Joystick* stick = LevelController::Instance->joystick.Get();
    ASSERT_NE(stick, nullptr);
    // The touch starts on the joystick's centre while the hint is still active, so the stick moves
    // only if the hint does not swallow the finger.
    const Vector2 centre = stick->GetComponent<RectTransform>()->WorldRect().Center();
    // Began, Moved and Ended share the id 4, which makes them one finger. Tap uses 3, so the two
    // do not mix.
    Input::FeedTouch(4, TouchPhase::Began, centre);
    engine->RunFrames(1);
    // A drag of 200 to the right has to bring the stick nearly to its full deflection, hence the
    // 0.9 below.
    Input::FeedTouch(4, TouchPhase::Moved, centre + Vector2(200, 0));
    engine->RunFrames(2);
    EXPECT_GT(stick->Horizontal(), 0.9f);
    Input::FeedTouch(4, TouchPhase::Ended, centre + Vector2(200, 0));
    engine->RunFrames(1);
    // Lifting the finger must bring the stick back to zero even though it was let go 200 away from
    // the centre.
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
}

// What a player reads and presses never lies under something else, on a
// tall phone, the layout's own shape and a wider screen.
TEST_F(MainSceneInterfaceTest, TheInterfaceKeepsItsElementsApartOnNarrowAndWideScreens) {
    struct Placed {
        std::string name;
        Rect rect;
    };
    // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
    // touching edges pass: with a from 0 to 100 and b starting at 100, 100 < 100 is false and
    // there is no overlap.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (auto [w, h] : {std::pair{540, 1280}, std::pair{720, 1280}, std::pair{900, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Restart();
        // Set after the restart and before the scene loads, so that the interface is laid out for
        // this size from its first frame.
        Screen::SetSize(w, h);
        StartGame();
        std::vector<Placed> placed;
        for (const char* path : {"HUD/LevelPill", "HUD/Restart", "HUD/Coins", "HUD/Diamonds", "HUD/ClawMachine",
                                 "Settings/Gear"})
            placed.push_back({path, UiComponent<RectTransform>(path)->WorldRect()});
        // The moves panel, cards and joystick hang under the level object and not under the "UI"
        // root, so Ui() cannot reach them and they are looked up from the level.
        Transform* level = LevelController::Instance->transform;
        for (const char* path : {"Canvas/MovesPanel", "Canvas/Cards", "Canvas/Joystick"}) {
            Transform* t = level->Find(path);
            ASSERT_NE(t, nullptr) << path;
            placed.push_back({path, t->gameObject->GetComponent<RectTransform>()->WorldRect()});
        }
        // Starting j at i + 1 compares each pair once and no element with itself: the nine
        // rectangles give 36 pairs.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(overlap(placed[i].rect, placed[j].rect)) << placed[i].name << " and " << placed[j].name;
    }
    // The size is static and stays set after the test, so the layout's own 720x1280 is put back
    // for those that follow.
    Screen::SetSize(720, 1280);
}

// Horizontal field of view, degrees, of a vertical one at an aspect.
float HorizontalFov(float verticalDeg, float aspect) {
    // Halves the angle, turns it into radians, scales its tangent by the aspect, then goes back to
    // degrees and doubles it. For 90 degrees at an aspect of 0.5: tan 45 is 1, times 0.5 is 0.5,
    // whose arctangent is about 26.57 degrees, so the result is about 53.1.
    return 2.0f * std::atan(std::tan(verticalDeg * 0.5f * 0.017453292f) * aspect) * 57.29578f;
}

TEST_F(MainSceneInterfaceTest, TheLevelsCameraKeepsTheCabinetsWidthOnAnyScreen) {
    // The reference width, about 29.4 degrees, from a vertical 50 on the 720x1280 layout. To keep
    // it, the camera needs a vertical angle of about 59.2 on 720x1560 and about 40.9 on 900x1280.
    const float layoutWidth = HorizontalFov(50.0f, 720.0f / 1280.0f);
    struct Case {
        int width, height;
    };
    for (Case c : {Case{720, 1280}, Case{720, 1560}, Case{900, 1280}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Restart();
        Screen::SetSize(c.width, c.height);
        StartGame();
        Camera* cam = Camera::Main();
        ASSERT_NE(cam, nullptr);
        // The cast comes before the division: as integers, 720 / 1280 would be 0.
        EXPECT_NEAR(HorizontalFov(cam->fieldOfView, static_cast<float>(c.width) / c.height), layoutWidth, 0.05f);
    }
    Screen::SetSize(720, 1280);
}

// A fresh player's first level: "hold to move" until the claw is first
// steered, then "tap to catch" over the catch button until the first catch,
// wherever the button is drawn on frames from 9:16 to 9:21.
TEST_F(MainSceneInterfaceTest, TheFirstLevelsHintsLeadFromSteeringToTheCatchButton) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2520}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // A new player each time: the last round's catch stored the tutorial as passed.
        engine.reset();
        // The engine is released first, so that it no longer runs on the directory while its files
        // are deleted. The empty directory has to exist again before Restart.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Restart();
        Screen::SetSize(w, h);
        StartGame();
        GameObject* hold = Ui("Tutorial/HoldToMove");
        GameObject* tap = Ui("Tutorial/TapToCatch");
        ASSERT_NE(tap, nullptr);
        EXPECT_TRUE(hold->ActiveInHierarchy());
        EXPECT_FALSE(tap->ActiveInHierarchy());
        engine->RunSeconds(2.0);  // looking, not steering: the first hint stays
        EXPECT_TRUE(hold->ActiveInHierarchy());
        {
            // Its caption keeps clear of the catch button, which sits higher on taller frames.
            CatchToyButton* button = LevelController::Instance->GetComponentInChildren<CatchToyButton>();
            // The catch button stands in the 3D level, so its position is projected to the screen
            // before it can be compared with the caption's rectangle.
            const Vector3 p = Camera::Main()->WorldToScreenPoint(button->transform->Position());
            const auto* caption = hold->transform->Find("Caption")->gameObject->GetComponent<RectTransform>();
            Rect around = caption->WorldRect();
            const float margin = 60.0f * caption->ScaleFactor();  // about the button's radius
            // Growing the caption by the margin on all sides lets a test of the button's centre
            // alone stand in for its whole disc. With a margin of 60, a caption from x 100 to 300
            // becomes 40 to 360: x moves back by 60 and the width grows by 120.
            around = {around.x - margin, around.y - margin, around.width + 2 * margin, around.height + 2 * margin};
            EXPECT_FALSE(around.Contains({p.x, p.y})) << "the caption lies on the catch button";
        }

        Joystick* stick = LevelController::Instance->joystick.Get();
        // Steers by setting the axes directly, without a touch. The frames in between let the
        // tutorial notice the movement before the stick is released.
        stick->SetAxes(1, 0);
        engine->RunFrames(2);
        stick->SetAxes(0, 0);
        engine->RunFrames(2);
        EXPECT_FALSE(hold->ActiveInHierarchy());
        ASSERT_TRUE(tap->ActiveInHierarchy());
        CatchToyButton* button = LevelController::Instance->GetComponentInChildren<CatchToyButton>();
        const Vector3 onScreen = Camera::Main()->WorldToScreenPoint(button->transform->Position());
        const Vector2 hint = tap->GetComponent<RectTransform>()->WorldRect().Center();
        // The hint must follow the projected button to within one unit on each axis, on both
        // screen shapes.
        EXPECT_NEAR(hint.x, onScreen.x, 1.0f);
        EXPECT_NEAR(hint.y, onScreen.y, 1.0f);
        const Text* caption = tap->transform->Find("Caption")->gameObject->GetComponent<Text>();
        EXPECT_EQ(caption->text, "tap to catch");

        // Steering on does not bring the first hint back; the first catch ends the second.
        stick->SetAxes(-1, 0);
        engine->RunFrames(2);
        stick->SetAxes(0, 0);
        EXPECT_FALSE(hold->ActiveInHierarchy());
        // No frame is run after the catch, so the hint has to go within the call itself.
        LevelController::Instance->CatchToy();
        EXPECT_FALSE(tap->ActiveInHierarchy());
        EXPECT_FALSE(hold->ActiveInHierarchy());
    }
    Screen::SetSize(720, 1280);
}

// On every frame the layout rule allows, from 9:16 to 9:21, the whole of the
// claw's path and the chute are in the picture, in every pit.
TEST_F(MainSceneInterfaceTest, TheClawsPathAndTheChuteStayInViewFromNineBySixteenToNineByTwentyOne) {
    // The three sizes are 9:16, 9:19.5 and 9:21.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1080, 2520}}) {
        for (int pit = 0; pit < 3; ++pit) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", pit " + std::to_string(pit));
            Restart();
            Screen::SetSize(w, h);
            // LoadMain is used in place of StartGame because the level index has to be set between
            // loading the scene and the level's start.
            LoadMain();
            SLS::Data().Game.Level.SetValue(pit);  // before the stored level starts, a frame later
            ASSERT_TRUE(RunUntil([] { return LevelController::Instance.Get() != nullptr; }, 5.0));
            ClawController* claw = LevelController::Instance->GetComponentInChildren<ClawController>();
            CollectorController* chute = LevelController::Instance->GetComponentInChildren<CollectorController>();
            ASSERT_NE(claw, nullptr);
            ASSERT_NE(chute, nullptr);
            const float y = claw->transform->Position().y;
            // Nine points in all: the chute, and each of the four corners of the claw's range at
            // its current height and at its lowest. The corners are enough for the whole box,
            // since the camera's view is convex: if they are inside it, so is everything between
            // them.
            std::vector<Vector3> points = {chute->transform->Position()};
            for (float x : {claw->boundaryX_Left, claw->boundaryX_Right})
                for (float z : {claw->boundaryZ_Forward, claw->boundaryZ_Back}) {
                    points.push_back({x, y, z});
                    points.push_back({x, claw->clawMinYPosition, z});
                }
            for (const Vector3& p : points) {
                const Vector3 s = Camera::Main()->WorldToScreenPoint(p);
                // The depth is checked too, as a point behind the camera can still project to
                // coordinates within the screen.
                EXPECT_GT(s.z, 0.0f);
                EXPECT_TRUE(s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h)
                    << "(" << p.x << ", " << p.y << ", " << p.z << ") is drawn at " << s.x << ", " << s.y;
            }
        }
    }
    Screen::SetSize(720, 1280);
}

}  // namespace

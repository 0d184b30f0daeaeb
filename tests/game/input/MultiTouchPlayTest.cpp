// The shipped game played with two thumbs, as on a phone: one finger holds
// the joystick while another presses the 3D catch button, through the same
// pointer routing and world ray that real touches take.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "app/EngineSetup.h"
#include "app/GameStateProbe.h"
#include "engine/services/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/ui/MainSceneFixture.h"

using namespace engine;

namespace {

class MultiTouchPlayTest : public testing_support::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        app::ConfigureEngine(*engine);  // presses on 3D buttons go through the physics ray, as in the game
    }
    Vector2 OnScreen(Transform* t) {
        Vector3 p = Camera::Main()->WorldToScreenPoint(t->Position());
        return {p.x, p.y};
    }
};

TEST_F(MultiTouchPlayTest, OneFingerSteersWhileAnotherCatches) {
    StartGame();
    Joystick* stick = LevelController::Instance->joystick.Get();
    auto* claw = engine->FindObjectOfType<ClawController>();
    auto* button = engine->FindObjectOfType<CatchToyButton>();
    ASSERT_TRUE(stick && claw && button);
    const Vector2 centre = stick->GetComponent<RectTransform>()->WorldRect().Center();
    const float reach = stick->GetComponent<RectTransform>()->WorldRect().width;

    // Finger 1 pushes the stick up and right, into the pit.
    const Vector3 before = claw->transform->Position();
    Input::FeedTouch(1, TouchPhase::Began, centre);
    engine->RunFrames(1);
    const Vector2 held = centre + Vector2(reach, reach) * 0.5f;
    Input::FeedTouch(1, TouchPhase::Moved, held);
    engine->RunSeconds(1.5);
    ASSERT_GT(stick->Horizontal(), 0.5f);
    ASSERT_GT(stick->Vertical(), 0.5f);
    const Vector3 moved = claw->transform->Position();
    EXPECT_GT(moved.x, before.x + 0.05f);
    EXPECT_GT(moved.z, before.z + 0.05f);
    ASSERT_FALSE(claw->IsCatching());

    // Finger 2 taps the catch button while finger 1 stays down.
    const Vector2 onButton = OnScreen(button->transform);
    Input::FeedTouch(2, TouchPhase::Began, onButton);
    engine->RunFrames(1);
    EXPECT_TRUE(claw->IsCatching()) << "the second finger's tap reached the catch button";
    Input::FeedTouch(2, TouchPhase::Ended, onButton);
    engine->RunFrames(1);
    EXPECT_TRUE(stick->IsHeld()) << "lifting the other finger does not let the stick go";
    EXPECT_GT(stick->Horizontal(), 0.5f);

    // A third finger landing on the stick does not take it from the first.
    Input::FeedTouch(3, TouchPhase::Began, centre - Vector2(reach * 0.3f, 0));
    engine->RunFrames(2);
    EXPECT_GT(stick->Horizontal(), 0.5f);
    Input::FeedTouch(3, TouchPhase::Ended, centre - Vector2(reach * 0.3f, 0));
    engine->RunFrames(1);
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_GT(stick->Horizontal(), 0.5f);

    // Only the first finger's lifting centres it.
    Input::FeedTouch(1, TouchPhase::Ended, held);
    engine->RunFrames(1);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

// The mouse is one more pointer: it drives the stick as a finger does.
TEST_F(MultiTouchPlayTest, TheMouseStillSteers) {
    StartGame();
    Joystick* stick = LevelController::Instance->joystick.Get();
    ASSERT_NE(stick, nullptr);
    const Rect r = stick->GetComponent<RectTransform>()->WorldRect();
    Input::FeedMousePosition(r.Center());
    Input::FeedMouseButton(0, true);
    engine->RunFrames(1);
    Input::FeedMousePosition(r.Center() - Vector2(r.width, 0));
    engine->RunFrames(2);
    EXPECT_LT(stick->Horizontal(), -0.9f);
    Input::FeedMouseButton(0, false);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
}

}  // namespace

namespace {

// The browser tests read the game through this; here it is read the same way.
TEST_F(MultiTouchPlayTest, TheStateProbeFollowsTheClaw) {
    auto state = [] { return nlohmann::json::parse(app::GameStateJson()); };
    EXPECT_FALSE(state()["playing"].get<bool>());
    StartGame();
    nlohmann::json s = state();
    ASSERT_TRUE(s["playing"].get<bool>());
    EXPECT_EQ(s["level"], 0);
    EXPECT_FALSE(s["catching"].get<bool>());
    EXPECT_GT(s["moves"].get<int>(), 0);
    const float x0 = s["claw"][0].get<float>();
    auto* claw = engine->FindObjectOfType<ClawController>();
    claw->joystick.Get()->SetAxes(1, 0);
    engine->RunSeconds(0.5);
    s = state();
    EXPECT_FLOAT_EQ(s["stick"][0].get<float>(), 1.0f);
    EXPECT_NEAR(s["claw"][0].get<float>(), claw->transform->Position().x, 1e-4);
    EXPECT_GT(s["claw"][0].get<float>(), x0);
    EXPECT_TRUE(s["sound"].get<bool>());
    ASSERT_TRUE(s["ui"].contains("Settings/Gear"));
    EXPECT_FALSE(s["ui"].contains("Settings/SoundButton")) << "shown only while the settings are open";

    // What a player aims at: the level's goal toys (level 1 asks for ducks, not
    // bears) and the pit's limits, read from the claw.
    engine->RunSeconds(4.0);  // the pit fills
    s = state();
    std::vector<Vector3> ducks;
    size_t others = 0;
    for (GameObject* toy : GameObject::FindGameObjectsWithTag("Toy")) {
        if (toy->name == "Duck(Clone)") ducks.push_back(toy->transform->Position());
        else ++others;
    }
    ASSERT_FALSE(ducks.empty());
    ASSERT_GT(others, 0u) << "the pit holds toys that are not asked for";
    ASSERT_EQ(s["goalToysAt"].size(), ducks.size());
    for (const auto& at : s["goalToysAt"]) {
        const Vector3 p(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
        EXPECT_TRUE(std::any_of(ducks.begin(), ducks.end(), [&](const Vector3& d) { return glm::length(d - p) < 1e-3f; }))
            << "a goal toy at " << at.dump() << " is no duck";
    }
    EXPECT_FLOAT_EQ(s["bounds"][0].get<float>(), claw->boundaryX_Left);
    EXPECT_FLOAT_EQ(s["bounds"][3].get<float>(), claw->boundaryZ_Back);
    EXPECT_FLOAT_EQ(s["markerZ"].get<float>(), claw->toyBoyndaryZ_Forward->Position().z);
    EXPECT_FALSE(s["ended"].get<bool>());
}

// A catch that starts buzzes the phone, only while the vibration setting is
// on; a refused press does not.
TEST_F(MultiTouchPlayTest, TheCatchButtonBuzzesOnlyWithVibrationOn) {
    StartGame();
    auto* button = engine->FindObjectOfType<CatchToyButton>();
    auto* claw = engine->FindObjectOfType<ClawController>();
    ASSERT_TRUE(button && claw);
    const int before = Haptics::PulseCount();
    if (!claw->CanCatch()) {
        button->OnPointerDown({});
        EXPECT_EQ(Haptics::PulseCount(), before) << "a refused press";
    }
    claw->joystick.Get()->SetAxes(0.3f, 1.0f);
    for (int i = 0; i < 300 && !claw->CanCatch(); ++i) engine->RunFrames(1);
    claw->joystick.Get()->SetAxes(0, 0);
    ASSERT_TRUE(claw->CanCatch());
    Haptics::SetEnabled(false);
    button->OnPointerDown({});
    Haptics::SetEnabled(true);
    EXPECT_TRUE(claw->IsCatching());
    EXPECT_EQ(Haptics::PulseCount(), before) << "vibration off";
    engine->RunSeconds(12);  // the catch cycle ends (a miss on the way buzzes too)
    ASSERT_TRUE(claw->CanCatch());
    const int beforeSecond = Haptics::PulseCount();
    button->OnPointerDown({});
    EXPECT_EQ(Haptics::PulseCount(), beforeSecond + 1);
}

}  // namespace

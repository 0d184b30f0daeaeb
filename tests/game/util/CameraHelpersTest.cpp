/*
 * Runs the camera-fit, parallax, mini-scene and rotation components in a test engine and compares
 * the camera and transform values they leave with values worked out by hand. Each test builds its
 * objects, sets the component fields, then advances frames, so the components start with those
 * fields in place. Fixtures call the base SetUp before they create anything. Signed angles are
 * read through FixAngle, because a stored Euler angle of 350 means -10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "game/util/CameraConstantWidth.h"
#include "game/util/CameraParallax.h"
#include "game/util/MiniSceneHelper.h"
#include "game/util/ObjectRotateControl.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr float Pi = 3.14159265f;
float Deg(float rad) { return rad * 180.0f / Pi; }
float Rad(float deg) { return deg * Pi / 180.0f; }
// How wide the view is, in degrees, for a vertical field of view and an aspect.
float HorizontalFov(float verticalFov, float aspect) { return Deg(2 * std::atan(std::tan(Rad(verticalFov) / 2) * aspect)); }

// One screen and blend setting. A factor of 0 keeps the layout's visible width, 1 keeps the
// camera's own height, and values outside that range are allowed so that clamping can be tested.
struct FitCase {
    const char* name;
    bool orthographic;
    int width, height;
    float factor;
};

class CameraFitTest : public EngineTest, public ::testing::WithParamInterface<FitCase> {};

// Recomputes the expected size or field of view from the aspects alone and compares it with what
// the component wrote. The camera starts from the same 60 degrees or size 5 in each case, so the
// screen and the factor decide the result.
TEST_P(CameraFitTest, KeepsTheLayoutWidthOrTheCameraHeightAsBlended) {
    const FitCase c = GetParam();
    GameObject* go = GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    camera->fieldOfView = 60;
    camera->orthographicSize = 5;
    auto* fit = go->AddComponent<CameraConstantWidth>();
    fit->m_WidthOrHeight = c.factor;
    // The size is set before the first frame, so the component already sees this screen when it
    // starts.
    Screen::SetSize(c.width, c.height);
    engine->RunFrames(2);

    // The portrait layout the fit is measured against, aspect 0.5625. It has to agree with the
    // component's own default reference, since the test never passes one in.
    const float layoutAspect = 720.0f / 1280.0f;
    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    // Mirrors the clamping expected of the component: a factor of 3 must behave as 1 and leave the
    // size at 5.
    const float f = std::clamp(c.factor, 0.0f, 1.0f);
    if (c.orthographic) {
        // Visible width is 2 * size * aspect; factor 0 keeps the layout's 2 * 5 * layoutAspect.
        const float widthKept = 5 * layoutAspect / aspect;
        // On 540x1280 the aspect is 0.421875, so keeping the width needs 5 * 0.5625 / 0.421875 =
        // 6.667. Factor 0.5 then gives 5.833 and factor 1 gives 5.
        EXPECT_NEAR(camera->orthographicSize, widthKept + (5 - widthKept) * f, 1e-4f);
    } else {
        // Field of view does not scale linearly with aspect, but the tangent of its half angle
        // does. For 540x1280, tan(30) * 0.5625 / 0.421875 = 0.770, which is about 75.2 degrees;
        // halfway to 60 is about 67.6.
        const float keptWidthFov = Deg(2 * std::atan(std::tan(Rad(HorizontalFov(60, layoutAspect)) / 2) / aspect));
        EXPECT_NEAR(camera->fieldOfView, keptWidthFov + (60 - keptWidthFov) * f, 1e-3f);
        // The visible width is fully kept just at factor 0. A blended angle preserves neither the
        // width nor the height, so this check would fail there.
        if (f == 0) {
            EXPECT_NEAR(HorizontalFov(camera->fieldOfView, aspect), HorizontalFov(60, layoutAspect), 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFitTest,
                         ::testing::Values(FitCase{"OrthoLayoutScreen", true, 720, 1280, 0},
                                           FitCase{"OrthoNarrow", true, 540, 1280, 0},
                                           FitCase{"OrthoWide", true, 1280, 720, 0},
                                           FitCase{"OrthoNarrowHeightKept", true, 540, 1280, 1},
                                           FitCase{"OrthoNarrowHalfway", true, 540, 1280, 0.5f},
                                           FitCase{"OrthoFactorAboveOneIsOne", true, 540, 1280, 3},
                                           FitCase{"PerspectiveLayoutScreen", false, 720, 1280, 0},
                                           FitCase{"PerspectiveNarrow", false, 540, 1280, 0},
                                           FitCase{"PerspectiveWide", false, 1920, 1080, 0},
                                           FitCase{"PerspectiveHalfway", false, 540, 1280, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// No screen size is set, so this relies on the test engine starting with the layout's aspect. The
// angle is 47 to show that the fit works from the camera's own value and not from a fixed one.
TEST_F(EngineTest, CameraFitOnTheLayoutsOwnScreenChangesNothing) {
    GameObject* go = GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 47;
    go->AddComponent<CameraConstantWidth>();
    engine->RunFrames(3);
    EXPECT_NEAR(camera->fieldOfView, 47.0f, 1e-3f);
}

TEST_F(EngineTest, CameraFitFollowsAWindowResize) {
    GameObject* go = GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    go->AddComponent<CameraConstantWidth>();
    // This frame lets the component start on the layout's aspect. The change below must therefore
    // come from a later update, still based on the original size 5.
    engine->Frame();
    Screen::SetSize(360, 1280);  // half as wide: twice the height to keep the width
    engine->Frame();
    EXPECT_NEAR(camera->orthographicSize, 10.0f, 1e-4f);
}

// Splits the tilt over two transforms: the rig turns around y and the camera, its child, around x.
// The parent reference is assigned before any frame runs.
class ParallaxTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig = GameObject::Create("Rig")->transform;
        GameObject* cam = GameObject::Create("Camera", rig);
        parallax = cam->AddComponent<CameraParallax>();
        parallax->m_CameraParent = rig;
    }
    Transform* rig = nullptr;
    CameraParallax* parallax = nullptr;
};

// No gyro rate is fed, so a change can come from the limits alone: the rig's -10 is pulled to -3,
// while the camera's 2 is already inside and stays.
TEST_F(ParallaxTest, AStillPhoneOnlyClampsAnglesOutsideTheLimits) {
    rig->SetLocalEulerAngles({0, 350, 0});  // reads as -10
    parallax->transform->SetLocalEulerAngles({2, 0, 0});
    engine->Frame();
    EXPECT_TRUE(Input::GyroEnabled());
    EXPECT_NEAR(CameraParallax::FixAngle(rig->LocalEulerAngles().y), -3.0f, 1e-3f);
    EXPECT_NEAR(CameraParallax::FixAngle(parallax->transform->LocalEulerAngles().x), 2.0f, 1e-3f);
    // More frames without input must not drift or pull the angles back to zero.
    engine->RunFrames(10);
    EXPECT_NEAR(CameraParallax::FixAngle(rig->LocalEulerAngles().y), -3.0f, 1e-3f);
    EXPECT_NEAR(CameraParallax::FixAngle(parallax->transform->LocalEulerAngles().x), 2.0f, 1e-3f);
}

TEST_F(ParallaxTest, TurningThePhoneTiltsRigAndCameraAtMostThreeDegrees) {
    // Lets the component start before there is any motion, so the next frame applies exactly one
    // step.
    engine->Frame();
    Input::FeedGyroRate({-6, 6, 0}, {-6, 6, 0});
    engine->Frame();
    // rate x smoothSpeed x dt = 6 x 5 / 60 = 0.5 degrees this frame
    EXPECT_NEAR(CameraParallax::FixAngle(parallax->transform->LocalEulerAngles().x), 0.5f, 1e-3f);
    EXPECT_NEAR(CameraParallax::FixAngle(rig->LocalEulerAngles().y), -0.5f, 1e-3f);
    // The rate is fed once but keeps acting. Thirty more steps of 0.5 would reach 15.5 degrees, so
    // the final 3 and -3 show the limit holding.
    engine->RunFrames(30);
    EXPECT_NEAR(CameraParallax::FixAngle(parallax->transform->LocalEulerAngles().x), 3.0f, 1e-3f);
    EXPECT_NEAR(CameraParallax::FixAngle(rig->LocalEulerAngles().y), -3.0f, 1e-3f);
}

// Sets up an unparented camera at (0, 10, -10) and two anchors at (0, 1, 0) and (4, 1, 0). The
// helper is never handed the camera; the tag is what marks it.
class MiniSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->AddComponent<Camera>();
        cam = camObject->transform;
        cam->SetPosition({0, 10, -10});
        GameObject* mini = GameObject::Create("MiniScene");
        helper = mini->AddComponent<MiniSceneHelper>();
        for (int i = 0; i < 2; ++i) {
            Transform* anchor = GameObject::Create("Anchor" + std::to_string(i), mini->transform)->transform;
            anchor->SetPosition({static_cast<float>(i) * 4, 1, 0});
            // Turned anchors make the rotation checks meaningful: a camera that kept its old world
            // rotation would not have an identity local rotation.
            anchor->SetRotation(math::Euler(0, 90, 0));
            helper->CameraPositions.push_back(anchor);
        }
        // After this first frame the mini scene's object is inactive, which is the state the tests
        // begin from.
        engine->Frame();
    }
    Transform* cam = nullptr;
    MiniSceneHelper* helper = nullptr;
};

TEST_F(MiniSceneTest, StaysOffUntilStartedAndSnapsTheCameraWithTimeZero) {
    EXPECT_FALSE(helper->gameObject->ActiveSelf());
    helper->StartScene();
    EXPECT_TRUE(helper->gameObject->ActiveSelf());
    int calls = 0;
    // With time 0 the move and the callback both finish inside the call, so no frame is run before
    // the checks.
    helper->SetCamera(1, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cam->Parent(), helper->CameraPositions[1].Get());
    EXPECT_NEAR(glm::distance(cam->Position(), Vector3(4, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(cam->LocalRotation(), Quaternion(1, 0, 0, 0));
    helper->StopScene();
    EXPECT_FALSE(helper->gameObject->ActiveSelf());
}

// Reparenting must not make the camera jump, so its world position is checked first. The glide
// then brings the local pose to zero, which means lying exactly on the anchor.
TEST_F(MiniSceneTest, GlidesOntoTheAnchorAndCallsBackOnce) {
    helper->StartScene();
    int calls = 0;
    helper->SetCamera(0, 0.5f, [&] { ++calls; });
    EXPECT_NEAR(glm::distance(cam->Position(), Vector3(0, 10, -10)), 0.0f, 1e-4f);  // world pose kept
    // Fifteen frames of 1/60 s are half of the 0.5 s glide. The local distance starts at about
    // 13.5, and the wide bounds of 3 to 10 leave room for easing.
    engine->RunFrames(15);
    const float halfway = glm::distance(cam->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_GT(halfway, 3.0f);
    EXPECT_LT(halfway, 10.0f);
    EXPECT_EQ(calls, 0);
    engine->RunSeconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cam->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(cam->LocalRotation(), Quaternion(1, 0, 0, 0));
}

// StartScene is not called, so the glide never advances and the callback never comes. Code that
// waits for the callback has to start the mini scene first.
TEST_F(MiniSceneTest, AnInactiveMiniSceneReparentsTheCameraButDoesNotMoveIt) {
    int calls = 0;
    helper->SetCamera(0, 0.5f, [&] { ++calls; });
    engine->RunSeconds(1);
    EXPECT_EQ(cam->Parent(), helper->CameraPositions[0].Get());
    EXPECT_NEAR(glm::distance(cam->Position(), Vector3(0, 10, -10)), 0.0f, 1e-4f);
    EXPECT_EQ(calls, 0);
}

// Valid indexes are 0 and 1. The range check must come before the reparenting, otherwise the
// camera would end up attached after a failed call.
TEST_F(MiniSceneTest, AnAnchorOutsideTheListFailsBeforeAnythingChanges) {
    helper->StartScene();
    EXPECT_THROW(helper->SetCamera(2, 0), std::out_of_range);
    EXPECT_THROW(helper->SetCamera(-1, 0), std::out_of_range);
    EXPECT_EQ(cam->Parent(), nullptr);
}

// Builds the spinner from a scene document, so its fields and the ease name pass through the
// content loader as authored data would.
class RotateControlTest : public EngineTest {
protected:
    ObjectRotateControl* Build(bool loop) {
        nlohmann::json doc = {{"objects", {{{"name", "Spinner"},
                                             {"components", {{{"type", "ObjectRotateControl"},
                                                              {"_isLoop", loop},
                                                              {"_rotateEaseType", "Linear"},
                                                              {"_rotateValue", {0, 90, 0}},
                                                              {"_rotateSpeed", 1}}}}}}}};
        auto errors = ContentLoader::CheckDocument(doc, "spin.scene.json", false);
        // The message is evaluated when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front().Message();
        return ContentLoader::BuildScene(doc, "spin.scene.json", engine->ActiveScene()).front()->GetComponent<ObjectRotateControl>();
    }
    static float Yaw(const Transform* t) { return CameraParallax::FixAngle(t->LocalEulerAngles().y); }
};

// At 90 degrees per second, 0.55 s gives 49.5 degrees; the tolerance of 3 covers two frames. At
// 2.05 s the angle must still be 90.
TEST_F(RotateControlTest, TurnsOnceByTheAuthoredAngle) {
    ObjectRotateControl* spin = Build(false);
    engine->RunSeconds(0.55);
    EXPECT_NEAR(Yaw(spin->transform), 0.55f * 90.0f, 3.0f);  // linear
    engine->RunSeconds(1.5);
    EXPECT_NEAR(Yaw(spin->transform), 90.0f, 1e-2f);
}

// At 2.05 s the sum is 184.5 degrees, whereas restarting each run from zero would show about 4.5.
// The raw angle is read instead of Yaw, which could return it as negative.
TEST_F(RotateControlTest, LoopingKeepsAddingTheAngle) {
    ObjectRotateControl* spin = Build(true);
    engine->RunSeconds(2.05);
    // Past 180 degrees: two full runs and a bit of the third.
    EXPECT_NEAR(std::fmod(spin->transform->LocalEulerAngles().y + 360.0f, 360.0f), 2.05f * 90.0f, 4.0f);
    EXPECT_TRUE(spin->_rotateSequence.IsActive());
}

}  // namespace

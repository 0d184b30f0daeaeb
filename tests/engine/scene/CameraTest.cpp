/*
 * Checks the camera's conversions between screen points, world points, rays and clip space, then
 * the choice of main camera and the screen size. Screen points are in pixels from the lower left,
 * with z as the distance along the camera's forward axis. The expected numbers rest on the default
 * 720 by 1280 screen, so the tests depend on the harness starting from that size. Cameras are made
 * through one helper, and the tests change their public fields between conversions, which take
 * effect on the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler) {
        auto* go = GameObject::Create(name);
        go->transform->SetPosition(position);
        go->transform->SetRotation(math::Euler(euler));
        return go->AddComponent<Camera>();
    }
};

// Compares by component, so a failure shows which axis is off. The default tolerance leaves room
// for float rounding in the matrix work.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct RoundTrip {
    bool orthographic;
    Vector3 screenPoint;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    // Both projections get the same four points: the screen centre, two opposite corners and an
    // off-centre point, at distances from 0.3 to 50.
    const RoundTrip cases[] = {
        {false, {360, 640, 10}}, {false, {0, 0, 0.3f}},  {false, {719, 1279, 50}}, {false, {100, 1000, 2.5f}},
        {true, {360, 640, 10}},  {true, {0, 0, 0.3f}},   {true, {719, 1279, 50}},  {true, {100, 1000, 2.5f}},
    };
    // A position off the origin and a turn about all three axes keep a swapped axis or a missing
    // translation from cancelling out.
    Camera* cam = MakeCamera("Camera", {1, 8, -6}, {35, 20, 5});
    for (const auto& c : cases) {
        SCOPED_TRACE((c.orthographic ? "orthographic " : "perspective ") + std::to_string(c.screenPoint.x) + "," +
                     std::to_string(c.screenPoint.y) + "," + std::to_string(c.screenPoint.z));
        cam->orthographic = c.orthographic;
        // The same camera serves both projections, so the flag must be set before this conversion
        // and stay unchanged for the way back.
        Vector3 world = cam->ScreenToWorldPoint(c.screenPoint);
        ExpectNear(cam->WorldToScreenPoint(world), c.screenPoint);
        // The distance is measured along the camera's forward axis.
        EXPECT_NEAR(glm::dot(world - cam->transform->Position(), cam->transform->Forward()), c.screenPoint.z, 1e-3f);
    }
}

TEST_F(CameraTest, PerspectiveViewFollowsFieldOfViewAndAspect) {
    Camera* cam = MakeCamera("Camera", {0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90;
    EXPECT_NEAR(cam->Aspect(), 720.0f / 1280.0f, 1e-6f);
    ExpectNear(cam->ScreenToWorldPoint({360, 640, 5}), {0, 0, 5});
    // Top edge at distance d is d * tan(45 deg) above the axis; the right edge that times the aspect.
    ExpectNear(cam->ScreenToWorldPoint({360, 1280, 4}), {0, 4, 4});
    // The half width at distance 4 is 4 * tan(45 deg) * 0.5625 = 2.25.
    ExpectNear(cam->ScreenToWorldPoint({720, 640, 4}), {4 * 0.5625f, 0, 4});
    // A value set by hand replaces the one derived from the screen, so the right edge moves out to
    // 4 * 2 = 8.
    cam->aspect = 2;
    ExpectNear(cam->ScreenToWorldPoint({720, 640, 4}), {8, 0, 4});
}

TEST_F(CameraTest, OrthographicViewIsTheSizeAtEveryDistance) {
    Camera* cam = MakeCamera("Camera", {0, 10, 0}, {90, 0, 0});  // looking straight down
    cam->orthographic = true;
    cam->orthographicSize = 3;
    // With the camera pitched down, the top of the screen points along world +z. The orthographic
    // size is half the view height, so the top edge is 3 away at distance 2 and at distance 9
    // alike.
    ExpectNear(cam->ScreenToWorldPoint({360, 1280, 2}), {0, 8, 3});
    ExpectNear(cam->ScreenToWorldPoint({360, 1280, 9}), {0, 1, 3});
    Ray r = cam->ScreenPointToRay({0, 640});
    ExpectNear(r.direction, {0, -1, 0});
    // The left edge is 3 * 0.5625 = 1.6875 from the axis. The ray starts on the near plane, not at
    // the camera's own height.
    ExpectNear(r.origin, {-3 * 0.5625f, 10 - cam->nearClipPlane, 0});
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughItsWorldPoints) {
    Camera* cam = MakeCamera("Camera", {2, 3, -10}, {10, -15, 0});
    Ray r = cam->ScreenPointToRay({500, 300});
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
    ExpectNear(r.origin, cam->ScreenToWorldPoint({500, 300, cam->nearClipPlane}));
    Vector3 far = cam->ScreenToWorldPoint({500, 300, 40});
    // Two points on the same pixel, one on the near plane and one at distance 40, must give the
    // ray's direction.
    ExpectNear(glm::normalize(far - r.origin), r.direction);
}

TEST_F(CameraTest, ProjectionTimesViewAgreesWithWorldToScreen) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera("Camera", {1, 2, -5}, {20, 30, 0});
        cam->orthographic = ortho;
        const Vector3 world(0.5f, 1.0f, 3.0f);
        glm::vec4 clip = cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(world, 1);
        // Dividing by w turns clip space into the range -1 to 1 across the view; x and y are then
        // scaled to pixels below.
        Vector3 ndc = Vector3(clip) / clip.w;
        Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 720, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1280, screen.y, 1e-2f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
        // The near plane maps to -1 and the far plane to 1.
        Vector3 nearPoint = cam->ScreenToWorldPoint({100, 100, cam->nearClipPlane});
        glm::vec4 nc = cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(nearPoint, 1);
        EXPECT_NEAR(nc.z / nc.w, -1.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ViewportRectNarrowsTheScreenArea) {
    Camera* cam = MakeCamera("Preview", {0, 0, 0}, {0, 0, 0});
    // The rectangle is in fractions of the screen: x runs from 360 to 720 and y from 640 to 960.
    // Its centre, (540, 800), therefore lies on the camera's axis.
    cam->viewportRect = {0.5f, 0.5f, 0.5f, 0.25f};  // a 360x320 box in the upper right
    EXPECT_NEAR(cam->Aspect(), 360.0f / 320.0f, 1e-6f);
    ExpectNear(cam->ScreenToWorldPoint({540, 800, 3}), {0, 0, 3});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 7}), {540, 800, 7});
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First", {}, {});
    Camera* tagged = MakeCamera("Tagged", {}, {});
    // With no tagged camera the first one made is used.
    EXPECT_EQ(Camera::Main(), first);
    tagged->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), tagged);
    // The tag counts for nothing on a disabled camera, so the choice falls back to the first.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    // An inactive object rules out its camera even though the component itself was not disabled.
    first->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenDefaultsToThePortraitPhoneAndIgnoresAnEmptyWindow) {
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::Width(), 1080);
    Screen::SetSize(0, 0);  // minimised
    // A size of zero is raised to 1, which keeps width over height a valid division.
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Restart();
    EXPECT_EQ(Screen::Width(), 720);
}

}  // namespace

/*
 * These tests check how a touch becomes events: a touch at pointer down, drags while the pointer
 * moves, then a release and perhaps a swipe. The classification is tested alone by setting the two
 * end points and calling Swipe() directly. The pad tests send pointer events through a camera and
 * canvas and check the order in which the hub's listeners hear of them. Creating a second hub
 * shows that the shared instance stays with the first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TestHarness.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"
#include "game/input/InputSystem.h"

using namespace engine;
using testing_support::EngineTest;
using Dir = ::InputSystem::SwipeDirection;

namespace {

struct SwipeCase {
    const char* name;
    Vector3 start;
    Vector3 end;
    // No value means that no swipe event may be raised at all.
    std::optional<Dir> expected;
};

class SwipeClassificationTest : public EngineTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeClassificationTest, TheLargerOfXAndYDecides) {
    const SwipeCase c = GetParam();
    auto* hub = GameObject::Create("Pad")->AddComponent<::InputSystem>();
    std::vector<Dir> swipes;
    hub->OnSwipe.Subscribe([&](Dir d) { swipes.push_back(d); });
    // Setting both points by hand keeps cameras and pointer events out of this test, so only the
    // comparison of the two distances counts.
    hub->SetTouchPositions(c.start, c.end);
    hub->Swipe();
    if (c.expected) EXPECT_EQ(swipes, std::vector<Dir>{*c.expected});
    else EXPECT_TRUE(swipes.empty());
}

// The signs of the movement pick the direction, but only after the larger distance has picked the
// axis: (0.2, 1) is up although x moved too. With equal distances, including none at all, neither
// axis wins and nothing is raised. The tiny case moves x by about 0.0001 and still counts, so any
// dead zone added to the hub would break it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeClassificationTest,
    ::testing::Values(SwipeCase{"right", {0, 0, 0}, {1, 0.5f, 0}, Dir::Right},
                      SwipeCase{"left", {0, 0, 0}, {-1, 0.5f, 0}, Dir::Left},
                      SwipeCase{"up", {0, 0, 0}, {0.2f, 1, 0}, Dir::Up},
                      SwipeCase{"down", {0, 0, 0}, {-0.2f, -1, 0}, Dir::Down},
                      SwipeCase{"tiny right, no threshold", {5, 5, 0}, {5.0001f, 5, 0}, Dir::Right},
                      SwipeCase{"depth is ignored", {0, 0, 0}, {0, 0.1f, 50}, Dir::Up},
                      SwipeCase{"equal diagonal", {0, 0, 0}, {1, 1, 0}, std::nullopt},
                      SwipeCase{"equal diagonal down-left", {0, 0, 0}, {-1, -1, 0}, std::nullopt},
                      SwipeCase{"no movement", {2, 3, 0}, {2, 3, 0}, std::nullopt}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores here, so the spaces, commas and
        // hyphens of the case names are replaced. The cast is needed because isalnum is undefined
        // for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The numbers matter wherever a direction is kept as an int, so reordering the enumerators would
// change the meaning of existing values.
TEST(SwipeDirectionTest, KeepsItsStoredValues) {
    EXPECT_EQ(static_cast<int>(Dir::Up), 0);
    EXPECT_EQ(static_cast<int>(Dir::Down), 1);
    EXPECT_EQ(static_cast<int>(Dir::Right), 2);
    EXPECT_EQ(static_cast<int>(Dir::Left), 3);
}

// A full-screen pad seen by an orthographic camera, driven by the mouse.
class TouchPadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographic = true;
        Canvas* canvas = testing_support::MakeCanvas("Canvas");
        // The anchors run from corner to corner with no extra size, so the pad fills the canvas
        // and the pixel positions used below land on it.
        RectTransform* pad = testing_support::MakeElement("Pad", canvas->transform, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        pad->gameObject->AddComponent<Image>();
        hub = pad->gameObject->AddComponent<::InputSystem>();
        hub->OnTouch.Subscribe([this] { events.push_back("touch"); });
        hub->OnRelease.Subscribe([this] { events.push_back("release"); });
        hub->OnSwipe.Subscribe([this](Dir d) { events.push_back("swipe " + std::to_string(static_cast<int>(d))); });
        // Drags go into their own list because their number depends on the frames the pointer is
        // held, while the order of the other events can be compared exactly.
        hub->OnDragAction.Subscribe([this](Vector2 d) { drags.push_back(d); });
        engine->Frame();
    }
    ::InputSystem* hub = nullptr;
    std::vector<std::string> events;
    std::vector<Vector2> drags;
};

TEST_F(TouchPadTest, ATapTouchesAndReleasesWithoutASwipe) {
    // Down and up share one position, so both distances are zero and the release is not followed
    // by a swipe.
    testing_support::PointerDown(*engine, {300, 600});
    testing_support::PointerUp(*engine, {300, 600});
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "release"}));
    for (Vector2 d : drags) EXPECT_EQ(d, Vector2(0, 0));  // held frames may report a still pointer
}

TEST_F(TouchPadTest, ADragUpwardsSwipesUpAfterItsDragsAndTheRelease) {
    testing_support::PointerDown(*engine, {300, 600});
    testing_support::PointerMove(*engine, {310, 700});
    testing_support::PointerMove(*engine, {320, 900});
    testing_support::PointerUp(*engine, {320, 900});
    // Up has the value 0. It wins because y moved 300 pixels and x only 20, and it is raised after
    // the release, so release listeners run before the direction is known.
    ASSERT_EQ(events, (std::vector<std::string>{"touch", "release", "swipe 0"}));
    ASSERT_FALSE(drags.empty());
    Vector2 sum{0, 0};
    for (Vector2 d : drags) sum += d;
    // The sum gives 320 - 300 and 900 - 600 however the path is split. Drags measured from the
    // start point would add up to more.
    EXPECT_FLOAT_EQ(sum.x, 20.0f);  // every drag reports its own movement in pixels
    EXPECT_FLOAT_EQ(sum.y, 300.0f);
    EXPECT_GT(hub->EndTouchPosition().y, hub->StartTouchPosition().y);
}

TEST_F(TouchPadTest, ASecondHubLeavesTheSharedInstanceAlone) {
    ASSERT_EQ(::InputSystem::Instance.Get(), hub);
    // The later hub stays enabled and usable through its own pointer; it just doesn't take over
    // the instance.
    auto* second = GameObject::Create("Other")->AddComponent<::InputSystem>();
    EXPECT_EQ(::InputSystem::Instance.Get(), hub);
    EXPECT_TRUE(second->IsEnabled());
}

}  // namespace

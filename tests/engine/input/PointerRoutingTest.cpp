#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "TestHarness.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;
using namespace testing_support;

namespace {

// A camera at the origin looking along +z, and a 3D "button": a ball of
// radius 1 at (0, 0, 10) that a ray-sphere test stands in for physics.
class PointerRoutingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camera = camObj->AddComponent<Camera>();
        ball = GameObject::Create("Ball");
        ball->transform->SetPosition({0, 0, 10});
        ballRecorder = ball->AddComponent<PointerRecorder>();
        EventSystem::SetWorldRaycaster([this](const Ray& r) -> WorldHit {
            Vector3 toCentre = ball->transform->Position() - r.origin;
            float along = glm::dot(toCentre, r.direction);
            Vector3 closest = r.GetPoint(along);
            if (along > 0 && glm::length(closest - ball->transform->Position()) <= 1.0f) return {ball, closest};
            return {};
        });
    }
    Vector2 BallOnScreen() const {
        Vector3 p = camera->WorldToScreenPoint(ball->transform->Position());
        return {p.x, p.y};
    }
    Image* MakeImage(Canvas* canvas, const std::string& name, const Placement& p) {
        return MakeElement(name, canvas->transform, p)->gameObject->AddComponent<Image>();
    }

    Camera* camera = nullptr;
    GameObject* ball = nullptr;
    PointerRecorder* ballRecorder = nullptr;
};

TEST_F(PointerRoutingTest, UiElementOverAColliderTakesThePress) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage(canvas, "Panel", {});  // 100x100 in the middle, right over the ball
    auto* panelRecorder = panel->gameObject->AddComponent<PointerRecorder>();

    PointerDown(*engine, BallOnScreen());
    PointerUp(*engine, BallOnScreen());
    EXPECT_EQ(panelRecorder->Names(), (std::vector<std::string>{"Enter", "Down", "BeginDrag", "Drag", "Up", "Click", "EndDrag"}));
    EXPECT_FALSE(panelRecorder->entries[1].hitWorld);
    EXPECT_TRUE(ballRecorder->entries.empty());
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());

    // Beside the panel but still on the ball: the ball gets it.
    const Vector2 edge = BallOnScreen() + Vector2(0, 70);
    ASSERT_FALSE(panel->WorldRect().Contains(edge));
    PointerDown(*engine, edge);
    ASSERT_EQ(ballRecorder->Count("Down"), 1);
    EXPECT_TRUE(ballRecorder->entries.back().hitWorld);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
}

TEST_F(PointerRoutingTest, LeavingAndDraggingOnA3DButton) {
    const Vector2 start = BallOnScreen();
    PointerDown(*engine, start);
    PointerMove(*engine, start + Vector2(4, 0));
    PointerMove(*engine, start + Vector2(24, 0));   // still on the ball
    PointerMove(*engine, start + Vector2(400, 0));  // off the ball: it is left, the drag stays with it
    PointerUp(*engine, start + Vector2(400, 0));

    EXPECT_EQ(ballRecorder->Names(), (std::vector<std::string>{"Enter", "Down", "BeginDrag", "Drag", "Drag", "Exit", "Drag",
                                                               "Drag", "Up", "EndDrag"}));
    // Each drag carries the movement since the previous drag notification.
    EXPECT_EQ(ballRecorder->entries[3].delta, Vector2(4, 0));
    EXPECT_EQ(ballRecorder->entries[4].delta, Vector2(20, 0));
    EXPECT_EQ(ballRecorder->entries[6].delta, Vector2(376, 0));
    EXPECT_EQ(ballRecorder->entries[7].delta, Vector2(0, 0));
    EXPECT_EQ(ballRecorder->Count("Click"), 0);  // released elsewhere
}

// Held buttons act every frame of the hold, whether or not the pointer moves.
TEST_F(PointerRoutingTest, AHeldPressDragsOncePerFrame) {
    const Vector2 start = BallOnScreen();
    PointerDown(*engine, start);
    engine->RunFrames(118);
    // Several movements inside one frame make one drag with their sum.
    Input::FeedMousePosition(start + Vector2(3, 0));
    Input::FeedMousePosition(start + Vector2(5, 2));
    Input::FeedMouseButton(0, false);
    engine->Frame();
    EXPECT_EQ(ballRecorder->Count("Drag"), 119);  // every frame after the press, the release frame included
    EXPECT_EQ(ballRecorder->Count("BeginDrag"), 1);
    const auto& last = ballRecorder->entries[ballRecorder->entries.size() - 4];
    EXPECT_EQ(last.what, "Drag");
    EXPECT_EQ(last.delta, Vector2(5, 2));
    EXPECT_EQ(ballRecorder->Count("Click"), 1);  // released on the ball

    // A press and release inside one frame is a tap: no drag.
    ballRecorder->entries.clear();
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    engine->Frame();
    EXPECT_EQ(ballRecorder->Names(), (std::vector<std::string>{"Down", "Up", "Click"}));
}

TEST_F(PointerRoutingTest, BlockingCanvasGroupStopsPressesFromReachingTheWorld) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* overlay = MakeImage(canvas, "Overlay", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    overlay->color = Color::Clear();  // invisible, still blocking
    auto* group = overlay->gameObject->AddComponent<CanvasGroup>();
    auto* overlayRecorder = overlay->gameObject->AddComponent<PointerRecorder>();

    PointerDown(*engine, BallOnScreen());
    PointerUp(*engine, BallOnScreen());
    EXPECT_EQ(overlayRecorder->Count("Down"), 1);
    EXPECT_EQ(ballRecorder->Count("Down"), 0);

    group->blocksRaycasts = false;
    PointerDown(*engine, BallOnScreen());
    EXPECT_EQ(overlayRecorder->Count("Down"), 1);
    EXPECT_EQ(ballRecorder->Count("Down"), 1);
}

TEST_F(PointerRoutingTest, TopMostElementWins) {
    Canvas* low = MakeCanvas("Low", 5);
    Canvas* high = MakeCanvas("High", 0);
    Image* back = MakeImage(high, "Back", {});
    Image* front = MakeImage(high, "Front", {});  // later sibling draws over Back
    Image* other = MakeImage(low, "Other", {});   // higher sorting order: on top of both
    Image* ghost = MakeImage(low, "Ghost", {});
    ghost->raycastTarget = false;
    auto* frontRecorder = front->gameObject->AddComponent<PointerRecorder>();
    auto* otherRecorder = other->gameObject->AddComponent<PointerRecorder>();

    EXPECT_EQ(EventSystem::RaycastUI({360, 640}), other);
    other->gameObject->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastUI({360, 640}), front);
    front->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastUI({360, 640}), back);
    front->SetEnabled(true);

    PointerDown(*engine, {360, 640});
    EXPECT_EQ(frontRecorder->Count("Down"), 1);
    EXPECT_EQ(otherRecorder->Count("Down"), 0);
}

TEST_F(PointerRoutingTest, PressOnALabelReachesTheButtonAboveIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage(canvas, "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100}, {0, 0}});
    auto* button = image->gameObject->AddComponent<Button>();
    auto* label = MakeElement("Label", image->transform, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-200, 0}, {0, 0}})
                      ->gameObject->AddComponent<Text>();
    auto* buttonRecorder = image->gameObject->AddComponent<PointerRecorder>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ASSERT_EQ(EventSystem::RaycastUI({360, 640}), label);
    PointerDown(*engine, {360, 640});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    ASSERT_EQ(EventSystem::RaycastUI({460, 640}), image);
    PointerMove(*engine, {460, 640});  // from the label onto the button's own image: no leave
    EXPECT_EQ(buttonRecorder->Count("Exit"), 0);
    EXPECT_TRUE(button->IsPressed());
    PointerUp(*engine, {460, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->normalColor);
}

TEST_F(PointerRoutingTest, NonInteractableButtonIgnoresPresses) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage(canvas, "Button", {});
    auto* button = image->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto click = [&] {
        PointerDown(*engine, {360, 640});
        PointerUp(*engine, {360, 640});
    };

    click();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    click();
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->disabledColor);
    EXPECT_EQ(ballRecorder->Count("Down"), 0);  // a disabled button still covers what is behind it

    // A canvas group above that is not interactable locks the button as well.
    button->SetInteractable(true);
    auto* group = canvas->gameObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->disabledColor);
    group->interactable = true;
    click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, ReleaseAwayFromAButtonIsNoClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage(canvas, "Button", {})->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    PointerDown(*engine, {360, 640});
    PointerMove(*engine, {360, 900});
    EXPECT_FALSE(button->IsPressed());  // looks released while the pointer is away
    PointerUp(*engine, {360, 900});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRoutingTest, TouchesAreRoutedPerFinger) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* left = MakeImage(canvas, "Left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 200}, {0, 0}});
    auto* leftRecorder = left->gameObject->AddComponent<PointerRecorder>();
    const Vector2 onBall = BallOnScreen();

    Input::FeedTouch(3, TouchPhase::Began, {100, 640});
    Input::FeedTouch(7, TouchPhase::Began, onBall);
    engine->Frame();
    Input::FeedTouch(3, TouchPhase::Moved, {130, 640});
    Input::FeedTouch(7, TouchPhase::Ended, onBall);
    engine->Frame();
    EXPECT_EQ(leftRecorder->Names(), (std::vector<std::string>{"Enter", "Down", "BeginDrag", "Drag"}));
    EXPECT_EQ(leftRecorder->entries.back().delta, Vector2(30, 0));
    EXPECT_EQ(ballRecorder->Names(),
              (std::vector<std::string>{"Enter", "Down", "BeginDrag", "Drag", "Up", "Click", "EndDrag", "Exit"}));
    Input::FeedTouch(3, TouchPhase::Ended, {130, 640});
    engine->Frame();
    EXPECT_EQ(leftRecorder->Names().back(), "Exit");  // a lifted finger hovers over nothing
}

TEST_F(PointerRoutingTest, AClickThatRemovesItsButtonEndsThePressQuietly) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage(canvas, "Close", {});
    auto* button = image->gameObject->AddComponent<Button>();
    auto* parentRecorder = canvas->gameObject->AddComponent<PointerRecorder>();
    button->onClick.AddListener([&] { engine->DestroyImmediate(image->gameObject); });
    PointerDown(*engine, {360, 640});
    PointerUp(*engine, {360, 640});
    EXPECT_EQ(GameObject::Find("Close"), nullptr);
    // The canvas above heard the click before the button went, and nothing after it.
    EXPECT_EQ(parentRecorder->Names(), (std::vector<std::string>{"Enter", "Down", "BeginDrag", "Drag", "Up", "Click"}));
    // With the button gone, the next press goes through to the ball behind it.
    EXPECT_EQ(ballRecorder->Count("Down"), 0);
    PointerDown(*engine, {360, 640});
    EXPECT_EQ(ballRecorder->Count("Down"), 1);
    EXPECT_EQ(parentRecorder->Names().back(), "Click");
}

// A receiver that throws is logged and the others still hear of the press.
class Throwing : public Component {
public:
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(PointerRoutingTest, AFailingReceiverIsLoggedAndTheOthersStillRun) {
    ball->AddComponent<Throwing>();
    auto* second = ball->AddComponent<PointerRecorder>();
    PointerDown(*engine, BallOnScreen());
    EXPECT_EQ(second->Count("Down"), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "boom"));
}

}  // namespace

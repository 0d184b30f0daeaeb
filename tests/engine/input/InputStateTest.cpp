/*
 * Feeds raw key, mouse, touch and gyroscope events into Input and checks what its getters return
 * over the following frames. A test feeds first and then calls engine->Frame(), which lets
 * components read the events and then closes the frame: edges and typed text end there, held keys
 * stay. Getters called between frames see what that closing left plus what was fed since. The
 * state sits behind static functions, so the last test checks that a restart clears it.
 */
#include <gtest/gtest.h>

#include "TestHarness.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Reads the input state the way game code does, from its frame tick.
class KeyWatcher : public Component {
public:
    struct Seen {
        bool held, down, up, middleDown, middleHeld;
        std::string typed;
    };
    // One entry per frame run, oldest first, so the index is the frame number.
    std::vector<Seen> frames;
    void Update() override {
        // Filled by position, so the order must match the fields of Seen; swapped bools would
        // still compile.
        frames.push_back({Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W), Input::GetKeyUp(KeyCode::W),
                          Input::GetMouseButtonDown(2), Input::GetMouseButton(2), Input::InputString()});
    }
};

class InputStateTest : public EngineTest {};

TEST_F(InputStateTest, EdgesLastOneFrameAndHeldStateStays) {
    auto* w = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Input::FeedKey(KeyCode::W, true);
    Input::FeedMouseButton(2, true);
    Input::FeedText("ab");
    engine->Frame();
    Input::FeedKey(KeyCode::W, true);  // auto-repeat: not a new press
    engine->Frame();
    // The middle button is never released, so its held column stays true in all four rows.
    Input::FeedKey(KeyCode::W, false);
    engine->Frame();
    engine->Frame();

    ASSERT_EQ(w->frames.size(), 4u);
    struct Row { bool held, down, up, middleDown, middleHeld; const char* typed; };
    const Row expected[] = {
        {true, true, false, true, true, "ab"},
        {true, false, false, false, true, ""},
        {false, false, true, false, true, ""},
        {false, false, false, false, true, ""},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(w->frames[i].held, expected[i].held);
        EXPECT_EQ(w->frames[i].down, expected[i].down);
        EXPECT_EQ(w->frames[i].up, expected[i].up);
        EXPECT_EQ(w->frames[i].middleDown, expected[i].middleDown);
        EXPECT_EQ(w->frames[i].middleHeld, expected[i].middleHeld);
        EXPECT_EQ(w->frames[i].typed, expected[i].typed);
    }
}

TEST_F(InputStateTest, TouchPhasesAndMovement) {
    Input::FeedTouch(4, TouchPhase::Began, {100, 200});
    Input::FeedTouch(4, TouchPhase::Moved, {110, 200});  // same frame: still Began
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move counts towards the delta although the phase stays Began: 110 - 100 = 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    engine->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::FeedTouch(9, TouchPhase::Began, {500, 500});
    // Finger 9 came second, so index 0 is still finger 4, which goes from (110, 200) to (120,
    // 230).
    Input::FeedTouch(4, TouchPhase::Moved, {120, 230});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 30));
    // The pointer position is the primary (first) touch, not the mouse.
    Input::FeedMousePosition({1, 1});
    EXPECT_EQ(Input::PointerPosition(), Vector2(120, 230));
    EXPECT_EQ(Input::MousePosition(), Vector2(120, 230));
    engine->Frame();

    Input::FeedTouch(4, TouchPhase::Ended, {120, 230});
    EXPECT_EQ(Input::TouchCount(), 2);  // an ended touch is still seen in its last frame
    engine->Frame();
    // Finger 4 has left the list and finger 9 moves down to index 0: GetTouch takes an index, not
    // a finger id.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    Input::FeedTouch(9, TouchPhase::Canceled, {500, 500});
    engine->Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // With no touch left, the position falls back to the mouse point fed earlier.
    EXPECT_EQ(Input::PointerPosition(), Vector2(1, 1));
    EXPECT_EQ(Input::MousePosition(), Vector2(1, 1));
}

TEST_F(InputStateTest, GyroscopeReadsNeutralUntilEnabled) {
    EXPECT_FALSE(Input::GyroAvailable());
    const Quaternion tilted = math::Euler(10, 20, 0);
    Input::FeedGyro(tilted);
    Input::FeedGyroRate({0.5f, -0.25f, 0}, {0.4f, -0.2f, 0});
    EXPECT_TRUE(Input::GyroAvailable());
    // The identity rotation. The fed tilt is kept meanwhile: enabling shows it below without a new
    // feed.
    EXPECT_EQ(Input::GyroAttitude(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(Input::GyroRotationRateUnbiased(), Vector3(0));
    Input::SetGyroEnabled(true);
    EXPECT_EQ(Input::GyroAttitude(), tilted);
    EXPECT_EQ(Input::GyroRotationRate(), Vector3(0.5f, -0.25f, 0));
    EXPECT_EQ(Input::GyroRotationRateUnbiased(), Vector3(0.4f, -0.2f, 0));
}

TEST_F(InputStateTest, OutOfRangeQueriesReadAsNothing) {
    Input::FeedMouseButton(7, true);
    Input::FeedKey(KeyCode::Count, true);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

TEST_F(InputStateTest, FreshEngineStartsWithNothingHeld) {
    Input::FeedKey(KeyCode::Space, true);
    Input::SetGyroEnabled(true);
    Restart();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GyroEnabled());
}

}  // namespace

/*
 * Checks how the Animator poses a two-fingered claw from a bool parameter and plays a clip from a
 * trigger. The fixture builds the claw from JSON and runs one frame, which applies the pose of the
 * initial value. Tests then change parameters by name, step frames and compare the fingers with a
 * linear blend over 0.3 s. Further tests cover the messages for faulty content and a blend driven
 * by physics steps instead of frames.
 */
#include <string>

#include "AnimationTestContent.h"
#include "TestHarness.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// FingerL is built at 10 degrees and FingerR at x 0, values that neither pose contains, so the
// tests can tell whether the initial pose was really applied. Only FingerR's poses set a position,
// which leaves FingerL's position to the Shake clip alone.
const char* kClaw = R"({"objects": [{"name": "Claw", "components": [
  {"type": "Animator", "blendTime": 0.3,
   "parameters": [{"name": "ClawStatus", "value": false,
                   "whenTrue":  [{"path": "FingerL", "rotation": [0, 0, 40]},
                                 {"path": "FingerR", "rotation": [0, 0, -40], "position": [0.2, 0, 0]}],
                   "whenFalse": [{"path": "FingerL", "rotation": [0, 0, 0]},
                                 {"path": "FingerR", "rotation": [0, 0, 0], "position": [0.1, 0, 0]}]}],
   "triggers": [{"name": "Shake", "clip": {"name": "Shake", "tracks": [
                   {"path": "FingerL", "keys": [{"time": 0, "position": [0, 0, 0]},
                                                {"time": 0.5, "position": [0, 1, 0]}]}]}}]}],
  "children": [{"name": "FingerL", "rotation": [0, 0, 10]}, {"name": "FingerR"}]}]})";

// Signed, so FingerR's turn the other way reads as -20 and not 340.
float Roll(const Transform* t) { return math::DeltaAngle(0, t->LocalEulerAngles().z); }

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stops before the lookups below, which would otherwise work on a claw built from rejected
        // content.
        ASSERT_TRUE(animation_test::Check(kClaw).empty());
        claw = animation_test::Build(kClaw);
        animator = claw->GetComponent<Animator>();
        left = claw->transform->Find("FingerL");
        right = claw->transform->Find("FingerR");
        engine->Frame();  // Start: the initial pose
    }
    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60.0))); }

    GameObject* claw = nullptr;
    Animator* animator = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, StartsInThePoseOfTheInitialValue) {
    EXPECT_NEAR(Roll(left), 0, 1e-3);
    EXPECT_NEAR(right->LocalPosition().x, 0.1f, 1e-5);
    EXPECT_FALSE(animator->GetBool("ClawStatus"));
}

TEST_F(AnimatorTest, ClawStatusOpensAndClosesOverTheBlendTime) {
    animator->SetBool("ClawStatus", true);
    EXPECT_TRUE(animator->GetBool("ClawStatus"));
    Seconds(0.15);
    // Halfway through the blend: 40 * 0.5 = 20 degrees, and x goes from 0.1 to 0.2 by way of 0.15.
    EXPECT_NEAR(Roll(left), 20, 0.1);
    EXPECT_NEAR(Roll(right), -20, 0.1);
    EXPECT_NEAR(right->LocalPosition().x, 0.15f, 1e-4);
    Seconds(0.15);
    EXPECT_NEAR(Roll(left), 40, 0.05);
    EXPECT_FALSE(animator->IsBlending());

    animator->SetBool("ClawStatus", false);
    Seconds(0.3);
    EXPECT_NEAR(Roll(left), 0, 0.05);
    EXPECT_NEAR(right->LocalPosition().x, 0.1f, 1e-5);
}

TEST_F(AnimatorTest, ChangingBackMidwayTurnsFromWhereTheFingersAre) {
    animator->SetBool("ClawStatus", true);
    Seconds(0.15);  // halfway: 20 degrees
    animator->SetBool("ClawStatus", false);
    Seconds(0.15);
    // The way back takes a full blend time of its own, starting at 20 degrees, so half of it
    // leaves 10.
    EXPECT_NEAR(Roll(left), 10, 0.1);
    // Setting the value it already has starts nothing.
    animator->SetBool("ClawStatus", false);
    Seconds(0.15);
    // Had the repeated call begun a new blend from 10 degrees, the finger would stand at 5 here.
    EXPECT_NEAR(Roll(left), 0, 0.05);
}

TEST_F(AnimatorTest, UnknownParameterIsReportedAndChangesNothing) {
    // Differs from the real parameter only in the case of one letter, so names must match exactly.
    animator->SetBool("Clawstatus", true);
    Seconds(0.3);
    EXPECT_NEAR(Roll(left), 0, 1e-3);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no bool parameter 'Clawstatus'"));
    animator->SetTrigger("Wobble");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no trigger 'Wobble'"));
}

TEST_F(AnimatorTest, TriggerPlaysItsClipOnceThenTheBoolPoseReturns) {
    animator->SetTrigger("Shake");
    Seconds(0.25);
    EXPECT_TRUE(animator->IsPlayingTrigger());
    EXPECT_NEAR(left->LocalPosition().y, 0.5f, 0.02);
    // 0.55 s in all, just past the end of the 0.5 s clip.
    Seconds(0.3);
    EXPECT_FALSE(animator->IsPlayingTrigger());
    EXPECT_NEAR(left->LocalPosition().y, 1.0f, 1e-4);  // the clip's last key stays
    // The bool pose sets only rotation, so the fingers' roll is held at the closed pose.
    EXPECT_NEAR(Roll(left), 0, 1e-3);

    animator->SetTrigger("Shake");
    // Reset before any frame has run, so the pending trigger is dropped. If the clip had played,
    // it would have overwritten y with about 0.4 after 0.2 s.
    animator->ResetTrigger("Shake");
    left->SetLocalPosition({0, 5, 0});
    Seconds(0.2);
    EXPECT_EQ(left->LocalPosition().y, 5);
}

TEST_F(AnimatorTest, ContentErrorsNameTheProblem) {
    struct Case { const char* component; const char* fragment; };
    const Case cases[] = {
        {R"({"type": "Animator", "parameters": [{"value": true}]})", "needs a \"name\""},
        {R"({"type": "Animator", "parameters": [{"name": "A", "whenTrue": [{"path": "F", "rotation": [1, 2]}]}]})",
         "rotation: expected an array of 3 numbers"},
        {R"({"type": "Animator", "parameters": [{"name": "A", "whenTrue": [{"path": "F", "spin": 3}]}]})",
         "unknown member \"spin\""},
        {R"({"type": "Animator", "triggers": [{"name": "T", "clip": {"name": "C", "tracks": [{"path": "F",
             "keys": [{"time": 1}, {"time": 0.5}]}]}}]})", "keys must be in time order"},
    };
    // Each component is wrapped in a one-object scene. It must yield exactly one error, naming the
    // file and the object as well as the fault, so a case with two mistakes would fail.
    for (const auto& c : cases) {
        auto errors = animation_test::Check(std::string(R"({"objects": [{"name": "Claw", "components": [)") +
                                            c.component + "]}]}");
        ASSERT_EQ(errors.size(), 1u) << c.component;
        EXPECT_NE(errors[0].Message().find(c.fragment), std::string::npos) << errors[0].Message();
        EXPECT_NE(errors[0].Message().find("test.scene.json"), std::string::npos);
        EXPECT_NE(errors[0].Message().find("Claw"), std::string::npos);
    }
}

// A pose the physics reads moves by the fixed steps: whatever the frames, the
// fingers stand at the same angle after the same physics steps, and hold still
// through a frame that takes no step.
TEST_F(AnimatorTest, WithAnimatePhysicsThePoseAdvancesByTheFixedSteps) {
    // One angle per frame length, compared after the loop. The loop builds its own claw each time
    // and does not use the fixture's pointers.
    std::vector<float> angles;
    for (double frame : {1.0 / 15, 1.0 / 60, 1.0 / 120}) {
        Restart();
        std::string content = kClaw;
        // 17 is the length of the replaced text including its comma, so the member added after it
        // keeps the JSON valid.
        content.replace(content.find("\"blendTime\": 0.3,"), 17, "\"blendTime\": 0.3, \"animatePhysics\": true,");
        ASSERT_TRUE(animation_test::Check(content).empty());
        GameObject* c = animation_test::Build(content);
        engine->Frame(0.02);  // started, one step
        c->GetComponent<Animator>()->SetBool("ClawStatus", true);
        // Counted from after SetBool, so the step taken while starting is not part of the blend.
        const long long from = engine->GetTime().fixedStepCount;
        while (engine->GetTime().fixedStepCount < from + 6) engine->Frame(frame);
        // A long frame takes several steps at once and could overshoot. At 1/15 s two frames cover
        // 0.133 s, which is exactly six steps of 0.02 s.
        ASSERT_EQ(engine->GetTime().fixedStepCount, from + 6) << frame;  // 0.12 s of steps: 40% of the blend
        angles.push_back(Roll(c->transform->Find("FingerL")));
        engine->Frame(0.001);  // no step due
        EXPECT_FLOAT_EQ(Roll(c->transform->Find("FingerL")), angles.back()) << frame;
    }
    // 0.12 of 0.3 s is 40% of the way to 40 degrees.
    EXPECT_NEAR(angles[0], 16, 0.01);
    EXPECT_FLOAT_EQ(angles[1], angles[0]);
    EXPECT_FLOAT_EQ(angles[2], angles[0]);
}

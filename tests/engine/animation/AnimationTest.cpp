/*
 * Checks clip playback on a small claw head built from JSON. The fixture builds the scene and runs
 * one frame so its components have started; the tests then set up a clip's state, start it with
 * Play or CrossFade, step whole frames and read the outcome from the finger's transform, IsPlaying
 * or the log. Expected angles follow from 60 degrees in 0.5 s, or 120 degrees per second of clip
 * time. The AnimationState a test holds is the one the component plays from, so writes to its
 * speed and time steer the playback.
 */
#include <string>

#include "AnimationTestContent.h"
#include "TestHarness.h"
#include "engine/animation/Animation.h"
#include "engine/core/Transform.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A claw head whose finger turns 60 degrees over the 0.5 s of its opening clip,
// and two held poses for cross-fades.
const char* kHead = R"({"objects": [{"name": "ClawHead", "components": [
  {"type": "Animation", "clip": "Idle", "playAutomatically": false, "clips": [
    {"name": "Claw_Open_New", "tracks": [{"path": "Finger", "keys": [
        {"time": 0, "rotation": [0, 0, 0]}, {"time": 0.5, "rotation": [0, 0, 60]}]}]},
    {"name": "Idle", "wrapMode": "Loop", "tracks": [{"path": "Finger", "keys": [
        {"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 0, 0]}]}]},
    {"name": "Raised", "wrapMode": "Loop", "tracks": [{"path": "Finger", "keys": [
        {"time": 0, "position": [1, 0, 0]}, {"time": 1, "position": [1, 0, 0]}]}]}]}],
  "children": [{"name": "Finger"}]}]})";

// Signed turn about z, so a finger resting a hair below zero reads as about -0.01 and not 359.99,
// which would fail the checks near 0.
float Roll(const Transform* t) { return math::DeltaAngle(0, t->LocalEulerAngles().z); }

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here keeps the test body from running on a head built from bad content.
        ASSERT_TRUE(animation_test::Check(kHead).empty());
        head = animation_test::Build(kHead);
        anim = head->GetComponent<Animation>();
        finger = head->transform->Find("Finger");
        engine->Frame();
    }
    // Rounds to the nearest frame at 60 per second, because truncating a product just under a
    // whole number would drop a frame.
    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60.0))); }

    GameObject* head = nullptr;
    Animation* anim = nullptr;
    Transform* finger = nullptr;
};

}  // namespace

TEST_F(AnimationTest, ClipStateGivesLengthAndPlaysForwardsAtItsSpeed) {
    AnimationState& s = anim->State("Claw_Open_New");
    EXPECT_FLOAT_EQ(s.Length(), 0.5f);
    anim->Play("Claw_Open_New");
    Seconds(0.25);
    EXPECT_NEAR(Roll(finger), 30, 0.1);
    EXPECT_TRUE(anim->IsPlaying("Claw_Open_New"));
    // The new speed applies from the current time onwards: 0.25 + 2 * 0.1 = 0.45 s, which is 54
    // degrees.
    s.speed = 2;
    Seconds(0.1);
    EXPECT_NEAR(s.time, 0.45f, 1e-4);
    EXPECT_NEAR(Roll(finger), 54, 0.1);
    Seconds(0.1);
    EXPECT_NEAR(Roll(finger), 60, 0.05);  // held at the last key once it ends
    EXPECT_FALSE(anim->IsPlaying("Claw_Open_New"));
}

TEST_F(AnimationTest, NegativeSpeedFromTheEndPlaysBackwards) {
    finger->SetLocalEulerAngles({0, 0, 60});
    AnimationState& s = anim->State("Claw_Open_New");
    s.speed = -1;
    // Play keeps a time set beforehand. From 0.5 s backwards, 0.1 s later the clip stands at 0.4
    // s, or 48 degrees; a rewind to 0 would leave nothing to play.
    s.time = s.Length();
    anim->Play("Claw_Open_New");
    Seconds(0.1);
    EXPECT_NEAR(Roll(finger), 48, 0.1);
    Seconds(0.45);
    EXPECT_NEAR(Roll(finger), 0, 0.05);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, OpenAndCloseThroughCrossFadeWithTheDefaultFadeTime) {
    // Open: speed 1 from the start; close: speed -1 from the end; both by cross-fade.
    AnimationState& s = anim->State("Claw_Open_New");
    s.speed = 1;
    s.time = 0;
    anim->CrossFade("Claw_Open_New");
    EXPECT_TRUE(anim->IsPlaying("Claw_Open_New"));
    // Longer than both the 0.5 s clip and the fade, so neither is still running when the pose is
    // read.
    Seconds(0.6);
    EXPECT_NEAR(Roll(finger), 60, 0.5);
    EXPECT_FALSE(anim->IsPlaying());

    s.speed = -1;
    // The finished opening left the state at its end of play, so direction and start time are both
    // set again before closing.
    s.time = s.Length();
    anim->CrossFade("Claw_Open_New");
    Seconds(0.6);
    EXPECT_NEAR(Roll(finger), 0, 0.5);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, CrossFadeBlendsFromTheOldClipOverThreeTenths) {
    anim->Play("Idle");
    Seconds(0.1);
    EXPECT_FLOAT_EQ(finger->LocalPosition().x, 0);
    anim->CrossFade("Raised");
    Seconds(0.15);
    // Idle holds x at 0 and Raised at 1, so x is the fade weight itself: 0.15 of 0.3 s gives 0.5.
    // The old clip counts as playing until the fade is complete.
    EXPECT_NEAR(finger->LocalPosition().x, 0.5f, 0.01);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    Seconds(0.15);
    EXPECT_NEAR(finger->LocalPosition().x, 1.0f, 1e-4);
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    EXPECT_TRUE(anim->IsPlaying("Raised"));
}

TEST_F(AnimationTest, PlayStopsTheOthersAndPlayWithoutNameUsesTheDefaultClip) {
    anim->Play("Raised");
    Seconds(0.1);
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_FALSE(anim->IsPlaying("Raised"));
    Seconds(0.1);
    // Play cuts over at once. A 0.3 s fade would still show x near 0.67 after 0.1 s.
    EXPECT_FLOAT_EQ(finger->LocalPosition().x, 0);
}

TEST_F(AnimationTest, MissingClipIsReportedNotFatal) {
    // GetState answers a missing clip with null, while State throws, so callers choose whether
    // absence is an error.
    EXPECT_EQ(anim->GetState("Claw_Open_Old"), nullptr);
    EXPECT_THROW(anim->State("Claw_Open_Old"), MissingReference);
    EXPECT_FALSE(anim->Play("Claw_Open_Old"));
    anim->CrossFade("Claw_Open_Old");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "has no clip 'Claw_Open_Old'"));
    Seconds(0.1);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, PlaysTheDefaultClipOnStartWhenAutomatic) {
    for (bool automatic : {true, false}) {
        std::string text = kHead;
        // 26 is the length of the replaced member, from its opening quote to the end of "false".
        text.replace(text.find("\"playAutomatically\": false"), 26,
                     automatic ? "\"playAutomatically\": true " : "\"playAutomatically\": false");
        GameObject* other = animation_test::Build(text);
        auto* a = other->GetComponent<Animation>();
        EXPECT_FALSE(a->IsPlaying());  // not before its start
        engine->Frame();
        EXPECT_EQ(a->IsPlaying("Idle"), automatic);
    }
}

TEST_F(AnimationTest, ATrackPathOutsideTheObjectIsReportedOnce) {
    // Edited after the head has started, so this also needs the path to be looked up no earlier
    // than Play.
    anim->clips[0].tracks[0].path = "Thumb";
    anim->Play("Claw_Open_New");
    Seconds(0.2);
    // Twelve frames sample the broken track, yet the log holds a single warning.
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'Thumb'"));
}

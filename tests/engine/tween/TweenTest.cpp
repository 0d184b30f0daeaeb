/*
 * Checks tweens and sequences by running the engine for a set number of fixed frames and comparing
 * the target's transform with values worked out by hand. A tween is made by a static call, shaped
 * by chained settings, and then advanced by the engine's frames, so nothing moves until Seconds or
 * RunFrames is called. Most expected values use the linear ease, where progress equals elapsed
 * time over duration. Later tests cover killing, destroyed targets, time scale and starting other
 * engine work from a completion callback. The last one checks how an ease is read from JSON.
 */
#include <cmath>
#include <vector>

#include "TestHarness.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class TweenTest : public EngineTest {
protected:
    Transform* MakeTransform(const char* name = "Gate") { return GameObject::Create(name)->transform; }
    // Frames of the harness's fixed 1/60 s step.
    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60.0))); }
};

float Yaw(const Transform* t) { return t->LocalEulerAngles().y; }

// Records the local x seen in the late tick, after tweens have moved it.
class LateProbe : public Component {
public:
    Transform* watched = nullptr;
    std::vector<float> seen;
    void LateUpdate() override { seen.push_back(watched->LocalPosition().x); }
};

// Competes with a tween for the same coordinate. The coroutine writes x and then waits for the
// next frame, without end, and takes the component as a parameter because the function is static.
class Writer : public Component {
public:
    void Start() override { StartCoroutine(Write(this)); }
    static Routine Write(Writer* self) {
        for (;;) {
            // Reads the position first so that y and z keep their values.
            Vector3 p = self->transform->LocalPosition();
            p.x = -100;
            self->transform->SetLocalPosition(p);
            co_await NextFrame{};
        }
    }
};

}  // namespace

TEST_F(TweenTest, MovesOneLocalCoordinateWithTheDefaultEaseAndCompletesOnce) {
    Transform* t = MakeTransform();
    t->SetLocalPosition({1, 2, 3});
    int completed = 0;
    Tween::LocalMoveX(t, 5, 1.0f).OnComplete([&] { ++completed; });
    Seconds(0.5);
    // OutQuad at half time covers three quarters of the way.
    EXPECT_NEAR(t->LocalPosition().x, 1 + 4 * 0.75f, 1e-4);
    EXPECT_EQ(t->LocalPosition().y, 2);
    EXPECT_EQ(t->LocalPosition().z, 3);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 5);
    EXPECT_EQ(completed, 1);
    // A further second past the end shows that the callback is not called again and that the
    // finished tween has been released.
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(t), 0);
}

TEST_F(TweenTest, EasesShapeTheProgress) {
    // The values are the curves at a quarter of the time: InQuad gives 0.25 squared = 0.0625,
    // OutQuad 1 - 0.75 squared = 0.4375, and InOutQuad 2 * 0.0625 = 0.125. The sine ones follow
    // the same way, such as OutSine = sin(22.5 deg) = 0.3827.
    struct Case { Ease ease; float atQuarter; };
    const Case cases[] = {
        {Ease::Linear, 0.25f},      {Ease::InQuad, 0.0625f},   {Ease::OutQuad, 0.4375f},
        {Ease::InOutQuad, 0.125f},  {Ease::InSine, 0.0761205f}, {Ease::OutSine, 0.3826834f},
        {Ease::InOutSine, 0.1464466f},
    };
    for (const auto& c : cases) {
        // A fresh target for each ease starts from y = 0, so the previous case cannot affect the
        // result.
        Transform* t = MakeTransform();
        Tween::LocalMoveY(t, 1, 1.0f).SetEase(c.ease);
        Seconds(0.25);
        EXPECT_NEAR(t->LocalPosition().y, c.atQuarter, 1e-4) << EaseName(c.ease);
        Seconds(0.75);
        EXPECT_FLOAT_EQ(t->LocalPosition().y, 1) << EaseName(c.ease);
    }
}

TEST_F(TweenTest, StartsFromWhereTheTargetIsWhenItFirstRuns) {
    Transform* t = MakeTransform();
    auto tw = Tween::LocalMoveZ(t, 10, 1.0f).SetEase(Ease::Linear);
    t->SetLocalPosition({0, 0, 4});  // moved after the tween was made, before it ran
    Seconds(0.5);
    // The start is read as 4, not 0, so halfway is 4 + (10 - 4) / 2 = 7.
    EXPECT_NEAR(t->LocalPosition().z, 7, 1e-4);
}

TEST_F(TweenTest, AdvancesAfterRoutinesAndBeforeTheLateTick) {
    Transform* t = MakeTransform();
    auto* probe = t->gameObject->AddComponent<LateProbe>();
    probe->watched = t;
    t->gameObject->AddComponent<Writer>();
    Tween::LocalMoveX(t, 0, 1.0f).SetEase(Ease::Linear);
    engine->RunFrames(3);
    // The routine writes -100 every frame; the tween runs after it and the late tick sees the tween's value.
    ASSERT_EQ(probe->seen.size(), 3u);
    // Exactly -100 here would mean that the routine had the last word before the late tick. A
    // value strictly between -100 and 0 shows that the tween wrote after it.
    EXPECT_LT(probe->seen[2], 0);
    EXPECT_GT(probe->seen[2], -100);
}

TEST_F(TweenTest, RotatesToEulerAnglesTheShortWay) {
    struct Case { float fromYaw, toYaw, midYaw; };
    // Going from 350 to 10 should cover 20 degrees through 0, not 340 the other way. The last two
    // cases are quarter turns, one of them ending at the wrap point.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {270, 0, 315}, {0, 90, 45}};
    for (const auto& c : cases) {
        Transform* t = MakeTransform();
        t->SetLocalEulerAngles({0, c.fromYaw, 0});
        Tween::LocalRotate(t, {0, c.toYaw, 0}, 1.0f).SetEase(Ease::Linear);
        Seconds(0.5);
        // Compares by angle difference because a yaw just under 360 and one just over 0 are nearly
        // the same direction.
        EXPECT_NEAR(math::DeltaAngle(Yaw(t), c.midYaw), 0, 0.05) << c.fromYaw << " -> " << c.toYaw;
        Seconds(0.5);
        EXPECT_NEAR(math::DeltaAngle(Yaw(t), c.toYaw), 0, 0.05) << c.fromYaw << " -> " << c.toYaw;
    }
}

TEST_F(TweenTest, RelativeRotationPassesThreeSixty) {
    Transform* t = MakeTransform();
    // A relative turn keeps its full amount instead of taking the short way: 225 degrees at half
    // time, then 450, which reads as 450 - 360 = 90.
    Tween::LocalRotateBy(t, {0, 450, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(Yaw(t), 225, 0.05);
    Seconds(0.5);
    EXPECT_NEAR(Yaw(t), 90, 0.05);
}

TEST_F(TweenTest, EndlessRelativeRotationInASequenceKeepsTurning) {
    // The spinning prop: one relative turn, looped with the default loop kind.
    Transform* t = MakeTransform();
    // A loop count of -1 repeats without end. Each pass must add to the angle left by the one
    // before; going back to the start would give 45 degrees after 2.5 seconds, not 225.
    Sequence::Create().Append(Tween::LocalRotateBy(t, {0, 90, 0}, 1.0f).SetEase(Ease::Linear)).SetLoops(-1);
    Seconds(2.5);
    EXPECT_NEAR(Yaw(t), 225, 0.1);
    Seconds(2.0);
    EXPECT_NEAR(Yaw(t), 45, 0.1);  // 405 degrees in all
}

TEST_F(TweenTest, LoopKinds) {
    // A case gives the loop kind and count, the time to look, and the x and completion state
    // expected then.
    struct Case { LoopType type; int loops; double at; float x; bool done; };
    // Halfway through the second pass, Yoyo is on its way back at 5, while Incremental has added a
    // half pass to the first 10 and is at 15. At 2.0 the finished tweens rest on their final
    // value: 10 for Restart, 0 for Yoyo and 20 for Incremental.
    const Case cases[] = {
        {LoopType::Restart, -1, 1.25, 2.5f, false},
        {LoopType::Restart, 2, 2.0, 10.0f, true},
        {LoopType::Yoyo, 2, 1.5, 5.0f, false},
        {LoopType::Yoyo, 2, 2.0, 0.0f, true},
        {LoopType::Incremental, 2, 1.5, 15.0f, false},
        {LoopType::Incremental, 2, 2.0, 20.0f, true},
    };
    for (const auto& c : cases) {
        Transform* t = MakeTransform();
        bool done = false;
        Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
        Seconds(c.at);
        EXPECT_NEAR(t->LocalPosition().x, c.x, 1e-3) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(done, c.done) << static_cast<int>(c.type) << " at " << c.at;
    }
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    Transform* t = MakeTransform();
    // The delay comes before the duration and does not shorten it, so one second in all leaves the
    // movement half done.
    Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.5);
    EXPECT_NEAR(t->LocalPosition().x, 0, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(t->LocalPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    Transform* t = MakeTransform();
    int completed = 0;
    Tween::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween::LocalMoveY(t, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Seconds(0.5);
    // Kill returns how many tweens it stopped, here the x and the y movement of the same target.
    EXPECT_EQ(Tween::Kill(t), 2);
    const Vector3 stopped = t->LocalPosition();
    Seconds(1);
    // An exact comparison is right here, since nothing may write to the position after the kill.
    EXPECT_EQ(t->LocalPosition(), stopped);
    EXPECT_NEAR(stopped.x, 5, 1e-3);
    EXPECT_EQ(completed, 0);

    Tween::LocalMoveX(t, 0, 1.0f).OnComplete([&] { ++completed; });
    Seconds(0.25);
    // Passing true first moves the target to its end value and calls the callback, so x is exactly
    // 0 after a quarter of the time.
    EXPECT_EQ(Tween::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillAndRestartReplacesTheRunningMovement) {
    // The gate pattern: every start stops the previous movement first.
    Transform* gate = MakeTransform();
    Tween::LocalMoveX(gate, 2.5f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    // Without this the old movement would still be running and both would write x. The new one
    // starts from 1.25, where the old one stopped.
    Tween::Kill(gate);
    Tween::LocalMoveX(gate, 0, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(gate->LocalPosition().x, 0.625f, 1e-3);  // halfway back from 1.25
    Seconds(0.5);
    EXPECT_FLOAT_EQ(gate->LocalPosition().x, 0);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    Transform* t = MakeTransform();
    bool completed = false;
    Tween::LocalMoveX(t, 10, 1.0f).OnComplete([&] { completed = true; });
    // Covers a target held by a sequence too, including a part that has not started when the
    // object is destroyed.
    Sequence::Create().Append(Tween::LocalMoveY(t, 1, 0.5f)).Append(Tween::LocalMoveZ(t, 1, 0.5f));
    Seconds(0.25);
    Object::Destroy(t->gameObject);
    // Long enough for both movements to have ended, so a late callback or a logged complaint would
    // show up.
    Seconds(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(TweenTest, SequencePlaysAppendedPartsInTurnAndJoinedOnesTogether) {
    Transform* t = MakeTransform();
    int completed = 0;
    int firstPartDone = 0;
    auto seq = Sequence::Create()
                   .Append(Tween::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++firstPartDone; }))
                   .AppendInterval(0.5f)
                   .Append(Tween::LocalMoveY(t, 1, 1.0f).SetEase(Ease::Linear))
                   .Join(Tween::LocalMoveZ(t, 2, 0.5f).SetEase(Ease::Linear))
                   .OnComplete([&] { ++completed; });
    // One second, the 0.5 pause, then the longer of the two joined parts: 1 + 0.5 + 1 = 2.5.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Seconds(0.9);
    EXPECT_EQ(firstPartDone, 0);
    // Now at 1.25 s, inside the pause: the first part has finished and reported, and y has not
    // begun to move.
    Seconds(0.35);
    EXPECT_EQ(firstPartDone, 1);
    EXPECT_NEAR(t->LocalPosition().x, 1, 1e-4);
    EXPECT_NEAR(t->LocalPosition().y, 0, 1e-4);
    // At 1.75 s the second group is 0.25 s in. Y has done a quarter of its second, while z has
    // done half of its shorter 0.5 s and is at 1.
    Seconds(0.5);
    EXPECT_NEAR(t->LocalPosition().y, 0.25f, 1e-3);
    EXPECT_NEAR(t->LocalPosition().z, 1.0f, 1e-3);
    Seconds(0.75);
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 1, 2));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(firstPartDone, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KillByTargetReachesTweensInsideSequences) {
    Transform* t = MakeTransform();
    auto seq = Sequence::Create().Append(Tween::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear));
    Seconds(0.5);
    // The sequence itself has no target, but killing its inner tween by target also ends the
    // sequence.
    EXPECT_EQ(Tween::Kill(t), 1);
    EXPECT_FALSE(seq.IsActive());
    const float x = t->LocalPosition().x;
    Seconds(1);
    EXPECT_EQ(t->LocalPosition().x, x);
}

TEST_F(TweenTest, FollowsScaledGameTime) {
    Transform* t = MakeTransform();
    Time::SetTimeScale(0.5f);
    Tween::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    // One second of frames at half speed is 0.5 s of game time. At scale 0 the frames still run
    // but the tween stays where it is.
    Seconds(1);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-3);
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-3);
}

TEST_F(TweenTest, FloatTweenAndScale) {
    Transform* t = MakeTransform();
    float value = 2;
    // The start value comes from the getter, so the tween runs from 2 to 4. Both lambdas refer to
    // the local variable, which must outlive the tween's steps.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 4, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(value, 3, 1e-3);
    EXPECT_NEAR(t->LocalScale().x, 2, 1e-3);
    EXPECT_NEAR(t->LocalScale().z, 2, 1e-3);
}

TEST_F(TweenTest, ACompletionMayBringUpAnotherEngineModuleMidFrame) {
    // The animation module is first used inside the tween step; it joins the same frame's pass.
    Transform* t = MakeTransform();
    Animation* anim = nullptr;
    Tween::LocalMoveX(t, 1, 0.1f).OnComplete([&] {
        GameObject* head = GameObject::Create("Head");
        anim = head->AddComponent<Animation>();
        ClipKey from, to;
        from.hasPosition = to.hasPosition = true;
        to.time = 1;
        to.position = {0, 2, 0};
        anim->clips.push_back({"Lift", WrapMode::Once, {{"", {from, to}}}});
        anim->Play("Lift");
    });
    Seconds(0.1);
    // The pointer is set by the callback alone, so this also proves that the completion ran before
    // it is used below.
    ASSERT_NE(anim, nullptr);
    Seconds(0.5);
    // The clip rises 2 units in one second, so half a second gives 1. One frame is worth about
    // 0.033, which the tolerance allows for.
    EXPECT_NEAR(anim->transform->LocalPosition().y, 1, 0.05);
}

namespace {
// Fills in the abstract lookups so that an ease can be checked without a scene or resource files.
struct NoResources : CheckContext {
    bool ObjectExists(const std::string&) const override { return false; }
    std::vector<const TypeInfo*> TypesAt(const std::string&) const override { return {}; }
    std::string CheckTemplate(const std::string&) override { return ""; }
    std::string CheckText(const std::string&) override { return ""; }
    std::string CheckResourceFile(const std::string&, const std::vector<std::string>&) override { return ""; }
};
}  // namespace

TEST(EaseContent, IsAuthoredByNameOrNumber) {
    struct Case { const char* json; const char* problem; };
    // The strings are JSON text: a quoted name, a bare number or a boolean. A known name and a
    // number in range pass, while an unknown name, a number too large and a wrong type each have
    // their own message.
    const Case cases[] = {{R"("InOutSine")", ""}, {"0", ""}, {R"("Bouncy")", "unknown ease \"Bouncy\""},
                          {"99", "out of range"}, {"true", "expected an ease name"}};
    NoResources ctx;
    for (const auto& c : cases) {
        std::string p = Codec<Ease>::Check(json::parse(c.json), ctx);
        // Good values must give no problem text at all; for bad ones a fragment is enough, which
        // leaves the rest of the wording free to change.
        if (*c.problem == 0) EXPECT_EQ(p, "") << c.json;
        else EXPECT_NE(p.find(c.problem), std::string::npos) << c.json << ": " << p;
    }
}

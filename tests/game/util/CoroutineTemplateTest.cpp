/*
 * Pins down in which frame each coroutine helper writes its values, calls back and ends. Tests
 * start a helper on a host component, advance the engine in quarter-second frames and compare
 * recorded pairs of frame number and value. Frame 0 is the helper call itself, before any step,
 * because several helpers do their first work inside the call. The parameterised fixtures build on
 * one common fixture, which supplies the host, the stepping and the trace.
 */
#include "game/util/CoroutineTemplate.h"

#include "RoutineTrace.h"
#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::ExpectValues;
using testing_support::RoutineTrace;
using Settings = CoroutineTemplate::Settings;
using Axis = CoroutineTemplate::Axis;

namespace {

// Frames of a quarter second keep the accumulated times exact.
constexpr double kStep = 0.25;

// Holds the host that the routines run on. Its game object is kept as well, since some tests
// deactivate or destroy it to see what happens to a running routine.
class CoroutineTemplateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hostObject = GameObject::Create("Host");
        host = hostObject->AddComponent<Component>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Frame(kStep);
    }
    // A null handle means there is no run, so it counts as not running, just like a finished one.
    static bool Running(const CoroutineTemplate::Item& item) {
        auto run = item->Handle();
        return run && run->IsRunning();
    }

    GameObject* hostObject = nullptr;
    Component* host = nullptr;
    RoutineTrace trace;
};

// With a duration of 1 s, each frame adds 0.25 to the factor, so 2 to 4 moves by 0.5 per frame.
// The end callback comes in the same frame as the last value, and the routine itself finishes one
// frame later.
TEST_F(CoroutineTemplateTest, FloatLerpWithDefaultsStepsFrameByFrameThenEndsAFrameAfterOnEnd) {
    auto item = CoroutineTemplate::LerpCoroutine(host, 1.0f, 2.0f, 4.0f, trace.Record(), trace.End());
    // The first value is written inside the helper call.
    ExpectValues(trace.values, {{0, 2.0f}});
    Step(4);
    ExpectValues(trace.values, {{0, 2.0f}, {1, 2.5f}, {2, 3.0f}, {3, 3.5f}, {4, 4.0f}});
    EXPECT_EQ(trace.values.back().second, 4.0f);  // exactly the target
    EXPECT_EQ(trace.ends, (std::vector<long long>{4}));
    EXPECT_TRUE(Running(item));  // the 0-second interval still lasts one frame
    Step();
    EXPECT_FALSE(Running(item));
    EXPECT_EQ(trace.values.size(), 5u);
}

// A duration that leaves no time to blend, with the single value that must be written: the target
// normally, or the start value when ping-pong returns to it.
struct ZeroCase {
    const char* name;
    float time;
    bool pingPong;
    float expected;
};

class ZeroDurationTest : public CoroutineTemplateTest, public ::testing::WithParamInterface<ZeroCase> {};

// Zero and negative durations must not divide by the time or wait for a frame. One value and one
// end callback arrive in frame 0, and later frames add nothing.
TEST_P(ZeroDurationTest, FinalValueAndOnEndHappenDuringTheCall) {
    const ZeroCase& c = GetParam();
    // The arguments are, in order: write the start value before the delay, delay, ping-pong,
    // repeat, interval between passes, and an optional curve for the factor.
    Settings s(false, 0, c.pingPong, false, 0, std::nullopt);
    CoroutineTemplate::LerpCoroutine(host, c.time, 3.0f, 7.0f, trace.Record(), trace.End(), s);
    ExpectValues(trace.values, {{0, c.expected}});
    EXPECT_EQ(trace.ends, (std::vector<long long>{0}));
    Step(3);
    EXPECT_EQ(trace.values.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroDurationTest,
                         ::testing::Values(ZeroCase{"Zero", 0.0f, false, 7.0f}, ZeroCase{"ZeroPingPong", 0.0f, true, 3.0f},
                                           ZeroCase{"Negative", -1.0f, false, 7.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Half a second out and half a second back takes four frames. The value 1 is recorded once, not
// once per direction, and the end callback waits for the return leg instead of firing at the turn.
TEST_F(CoroutineTemplateTest, PingPongTurnsAtTheTargetAndEndsOnTheStartValue) {
    Settings s(false, 0, true, false, 0, std::nullopt);
    CoroutineTemplate::LerpCoroutine(host, 0.5f, 0.0f, 1.0f, trace.Record(), trace.End(), s);
    Step(5);
    // The turning point is the first backward step, in the same frame the forward loop ends.
    ExpectValues(trace.values, {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}, {3, 0.5f}, {4, 0.0f}});
    EXPECT_EQ(trace.ends, (std::vector<long long>{4}));
}

// One frame of delay, then a pass in frames 1 to 3. The 0.5 s interval is two frames, so the next
// pass starts in frame 5; applying the delay again would move it to frame 6.
TEST_F(CoroutineTemplateTest, RepeatWaitsTheIntervalAfterEachPassAndSkipsTheDelayNextTime) {
    Settings s(false, 0.25f, false, true, 0.5f, std::nullopt);
    auto item = CoroutineTemplate::LerpCoroutine(host, 0.5f, 0.0f, 1.0f, trace.Record(), trace.End(), s);
    EXPECT_TRUE(trace.values.empty());
    Step(8);
    // Delay until 0.25 s (frame 1); pass ends in frame 3; 0.5 s later (frame 5) the next pass starts at 0.
    ExpectValues(trace.values, {{1, 0.0f}, {2, 0.5f}, {3, 1.0f}, {5, 0.0f}, {6, 0.5f}, {7, 1.0f}});
    EXPECT_EQ(trace.ends, (std::vector<long long>{3, 7}));
    // By frame 8 the routine is inside the interval after the second pass. Stopping here must
    // prevent the pass that would begin in frame 9.
    item->Stop();
    Step(6);
    EXPECT_EQ(trace.ends.size(), 2u);
    EXPECT_EQ(trace.values.size(), 6u);
}

// The expected list differs with the flag, but both cases must end in the same frame.
struct DelayCase {
    const char* name;
    bool invokeOnce;
    std::vector<RoutineTrace::Value> expected;
};

class DelayTest : public CoroutineTemplateTest, public ::testing::WithParamInterface<DelayCase> {};

// A delay of 0.5 s is two frames, so the pass runs from frame 2 to frame 4. Writing the start
// value early adds an entry in frame 0 and neither shifts the pass nor replaces its own first
// value.
TEST_P(DelayTest, FirstPassBeginsAfterTheDelay) {
    const DelayCase& c = GetParam();
    Settings s(c.invokeOnce, 0.5f, false, false, 0, std::nullopt);
    CoroutineTemplate::LerpCoroutine(host, 0.5f, 0.0f, 1.0f, trace.Record(), trace.End(), s);
    Step(4);
    ExpectValues(trace.values, c.expected);
    EXPECT_EQ(trace.ends, (std::vector<long long>{4}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayTest,
                         ::testing::Values(DelayCase{"InvokeOnceBeforeDelay", true, {{0, 0.0f}, {2, 0.0f}, {3, 0.5f}, {4, 1.0f}}},
                                           DelayCase{"PlainDelay", false, {{2, 0.0f}, {3, 0.5f}, {4, 1.0f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The curve replaces the linear factor before blending. At k = 0.25 it gives 0.1875 - 0.03125 =
// 0.15625, so 0 to 10 reads 1.5625 instead of 2.5, while the midpoint and both ends stay the same.
TEST_F(CoroutineTemplateTest, EaseInOutCurveShapesTheFactor) {
    Settings s(false, 0, false, false, 0, CoroutineTemplate::EaseInOutCurve());
    CoroutineTemplate::LerpCoroutine(host, 1.0f, 0.0f, 10.0f, trace.Record(), {}, s);
    Step(4);
    // 3k^2 - 2k^3 at k = 0.25, 0.5, 0.75.
    ExpectValues(trace.values, {{0, 0.0f}, {1, 1.5625f}, {2, 5.0f}, {3, 8.4375f}, {4, 10.0f}});
}

// An empty value callback is allowed for a lerp, even with the early write switched on. One frame
// of delay and two of blending still put the end callback in frame 3, with no error logged.
TEST_F(CoroutineTemplateTest, AbsentActionKeepsTheTiming) {
    Settings s(true, 0.25f, false, false, 0, std::nullopt);
    auto item = CoroutineTemplate::LerpCoroutine(host, 0.5f, 0.0f, 1.0f, {}, trace.End(), s);
    Step(3);
    EXPECT_EQ(trace.ends, (std::vector<long long>{3}));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// Runs each typed form for two frames and checks the midpoint, then covers two special cases:
// opposite quaternions and a curve that goes beyond 1.
TEST_F(CoroutineTemplateTest, RawFactorAndTypedFormsBlendWithoutClamping) {
    RoutineTrace raw;
    std::vector<Vector3> vectors;
    std::vector<Color> colors;
    std::vector<Quaternion> rotations;
    std::vector<Vector2> flats;
    // Without endpoints the callback receives the factor itself, from 0 to 1.
    CoroutineTemplate::LerpCoroutine(host, 0.5f, raw.Record());
    CoroutineTemplate::LerpCoroutine(host, 0.5f, Vector3(0, 2, -4), Vector3(2, 4, 4),
                                     [&](Vector3 v) { vectors.push_back(v); });
    CoroutineTemplate::LerpCoroutine(host, 0.5f, Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1),
                                     [&](Color c) { colors.push_back(c); });
    CoroutineTemplate::LerpCoroutine(host, 0.5f, Vector2(1, 1), Vector2(3, -1), [&](Vector2 v) { flats.push_back(v); });
    const Quaternion a = math::Euler(0, 0, 0), b = math::Euler(0, 90, 0);
    CoroutineTemplate::LerpCoroutine(host, 0.5f, a, b, [&](Quaternion q) { rotations.push_back(q); });
    Step(2);
    ExpectValues(raw.values, {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}});
    ASSERT_EQ(vectors.size(), 3u);
    EXPECT_EQ(vectors[1], Vector3(1, 3, 0));
    EXPECT_EQ(vectors[2], Vector3(2, 4, 4));
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[1], Color(0.5f, 0.25f, 0.125f, 0.5f));
    ASSERT_EQ(flats.size(), 3u);
    EXPECT_EQ(flats[1], Vector2(2, 0));
    ASSERT_EQ(rotations.size(), 3u);
    // A blended rotation must have unit length. A plain component-wise average of these two would
    // be shorter than 1.
    EXPECT_NEAR(glm::length(rotations[1]), 1.0f, 1e-6f);
    EXPECT_NEAR(math::ToEuler(rotations[1]).y, 45.0f, 1e-3f);

    // q and -q are the same rotation: the blend holds it instead of collapsing to zero length.
    std::vector<Quaternion> same;
    CoroutineTemplate::LerpCoroutine(host, 0.5f, a, -a, [&](Quaternion q) { same.push_back(q); });
    Step(1);
    ASSERT_EQ(same.size(), 2u);
    // The dot product of equal rotations is 1 or -1, depending on which sign the blend settled on,
    // so the sign is dropped.
    EXPECT_NEAR(std::abs(glm::dot(same[1], a)), 1.0f, 1e-6f);

    // A curve past 1 extrapolates rather than clamping at the target.
    std::vector<float> over;
    // The curve runs from 0 to 2, so the value is 1 + 2k: 3 at half time and 5 at the end, past
    // the target of 3.
    Settings s(false, 0, false, false, 0, AnimationCurve::Linear(0, 0, 1, 2));
    CoroutineTemplate::LerpCoroutine(host, 0.5f, 1.0f, 3.0f, [&](float v) { over.push_back(v); }, {}, s);
    EXPECT_FLOAT_EQ(over.back(), 1.0f);
    Step(1);
    EXPECT_FLOAT_EQ(over.back(), 3.0f);  // k = curve(0.5) = 1
    Step(1);
    EXPECT_FLOAT_EQ(over.back(), 5.0f);  // k = curve(1) = 2
}

// The frame step is unscaled. At half speed each frame adds 0.125 s, so a wait of 0.5 s takes four
// frames instead of two.
TEST_F(CoroutineTemplateTest, TimeScaleSlowsEveryWait) {
    Time::SetTimeScale(0.5f);
    std::vector<long long> fired;
    CoroutineTemplate::WaitAndDoCoroutine(host, 0.5f, [&] { fired.push_back(Time::FrameCount()); });
    Step(5);
    EXPECT_EQ(fired, (std::vector<long long>{4}));
}

// Expected values mix two sources: chosen axes end on the target (2, 3, 4), the others keep the
// (7, 8, 9) that is written during the run.
struct AxisCase {
    Axis axis;
    Vector3 expected;
};

class ScaleAxisTest : public CoroutineTemplateTest, public ::testing::WithParamInterface<AxisCase> {};

// The helper has to read the current scale at each step and replace just its own axes. Writing
// back a whole vector saved at the start would undo the change made by other code.
TEST_P(ScaleAxisTest, WritesOnlyTheChosenAxes) {
    Transform* t = GameObject::Create("Hand")->transform;
    CoroutineTemplate::ScaleTo(host, t, Vector3(2, 3, 4), 0.5f, GetParam().axis);
    Step();
    t->SetLocalScale(Vector3(7, 8, 9));  // other code moves in during the run
    Step(2);
    EXPECT_EQ(t->LocalScale(), GetParam().expected);
}

// The last case casts a number that names no axis. It must leave the scale alone rather than fall
// back to all axes.
INSTANTIATE_TEST_SUITE_P(Axes, ScaleAxisTest,
                         ::testing::Values(AxisCase{Axis::X, {2, 8, 9}}, AxisCase{Axis::Y, {7, 3, 9}},
                                           AxisCase{Axis::Z, {7, 8, 4}}, AxisCase{Axis::XY, {2, 3, 9}},
                                           AxisCase{Axis::XZ, {2, 8, 4}}, AxisCase{Axis::YZ, {7, 3, 4}},
                                           AxisCase{Axis::ALL, {2, 3, 4}},
                                           AxisCase{static_cast<Axis>(7), {7, 8, 9}}));

// From 2 to 4 the first of two steps gives 3. Starting from the default scale of 1 would give 2.5.
TEST_F(CoroutineTemplateTest, ScaleToStartsFromTheScaleAtTheCall) {
    Transform* t = GameObject::Create("Hand")->transform;
    t->SetLocalScale(Vector3(2, 2, 2));
    CoroutineTemplate::ScaleTo(host, t, Vector3(4, 4, 4), 0.5f);
    Step();
    EXPECT_EQ(t->LocalScale(), Vector3(3, 3, 3));
}

// Alpha goes from 1 to 0.5 to 0, while red, green and blue must stay exactly as set.
TEST_F(CoroutineTemplateTest, ChangeAlphaFadesOnlyTheAlpha) {
    auto* graphic = GameObject::Create("Black")->AddComponent<Graphic>();
    graphic->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    bool ended = false;
    CoroutineTemplate::ChangeAlpha(host, 0.5f, graphic, 0.0f, [&] { ended = true; });
    Step();
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 0.5f));
    Step();
    EXPECT_EQ(graphic->color, Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_TRUE(ended);
}

// All four channels blend, alpha included: halfway, red is 0.5, green 0.75 and alpha 0.5, while
// blue stays at 1.
TEST_F(CoroutineTemplateTest, ChangeColorReachesTheFullColor) {
    auto* graphic = GameObject::Create("Circle")->AddComponent<Graphic>();
    graphic->color = Color(1, 1, 1, 0);
    CoroutineTemplate::ChangeColor(host, 0.5f, graphic, Color(0, 0.5f, 1, 1));
    Step();
    EXPECT_EQ(graphic->color, Color(0.5f, 0.75f, 1, 0.5f));
    Step();
    EXPECT_EQ(graphic->color, Color(0, 0.5f, 1, 1));
}

// The target is lost here, not the host. Removal takes effect at the end of the next frame, so a
// second frame is needed for the routine to meet the missing graphic. It then fails once, is
// logged and stops, and the engine carries on.
TEST_F(CoroutineTemplateTest, FadingADestroyedGraphicFailsTheRoutineOnly) {
    GameObject* target = GameObject::Create("Fading");
    auto* graphic = target->AddComponent<Graphic>();
    auto item = CoroutineTemplate::ChangeAlpha(host, 1.0f, graphic, 0.0f);
    Step();
    Object::Destroy(target);
    Step(2);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_FALSE(Running(item));
}

// References are checked before the routine starts. A lerp writes its first value inside the call,
// so a later check would leave a trace entry or a running routine behind the exception.
TEST_F(CoroutineTemplateTest, MissingHostGraphicOrTransformFailsTheCallAndStartsNothing) {
    auto* graphic = GameObject::Create("G")->AddComponent<Graphic>();
    EXPECT_THROW(CoroutineTemplate::LerpCoroutine(nullptr, 1.0f, 0.0f, 1.0f, trace.Record()), MissingReference);
    EXPECT_THROW(CoroutineTemplate::ChangeAlpha(host, 1.0f, nullptr, 0.0f), MissingReference);
    EXPECT_THROW(CoroutineTemplate::ChangeAlpha(nullptr, 1.0f, graphic, 0.0f), MissingReference);
    EXPECT_THROW(CoroutineTemplate::ScaleTo(host, nullptr, Vector3(1), 1.0f), MissingReference);
    EXPECT_THROW(CoroutineTemplate::WaitAndDoCoroutine(nullptr, 1.0f, [] {}), MissingReference);
    EXPECT_TRUE(trace.values.empty());
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

// The action and the component's Update append to one list, which shows their order within a
// frame: the routine resumes after Update, in frame 1 and not in frame 0.
TEST_F(CoroutineTemplateTest, DoAfterNextFrameRunsAfterTheNextFramesTicks) {
    struct Ticker : Component {
        std::vector<std::string>* out = nullptr;
        void Update() override { out->push_back("Update " + std::to_string(Time::FrameCount())); }
    };
    std::vector<std::string> order;
    hostObject->AddComponent<Ticker>()->out = &order;
    CoroutineTemplate::DoAfterNextFrameCoroutine(host, [&] { order.push_back("action " + std::to_string(Time::FrameCount())); });
    EXPECT_TRUE(order.empty());
    Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"Update 1", "action 1", "Update 2"}));
}

// Unlike a lerp of zero duration, a zero wait does not finish inside the call; it always gives up
// one frame.
TEST_F(CoroutineTemplateTest, WaitAndDoOfZeroSecondsLastsUntilTheNextFrame) {
    std::vector<long long> fired;
    CoroutineTemplate::WaitAndDoCoroutine(host, 0.0f, [&] { fired.push_back(Time::FrameCount()); });
    EXPECT_TRUE(fired.empty());
    Step(3);
    EXPECT_EQ(fired, (std::vector<long long>{1}));
}

// The interval comes before each call, the first included, so the calls fall in frames 2, 4 and 6
// with indexes from 0. The end callback shares the frame of the last call, with no interval after
// it.
TEST_F(CoroutineTemplateTest, CountedRepetitionCallsOneIntervalApartThenOnEnd) {
    std::vector<std::pair<long long, int>> calls;
    CoroutineTemplate::RepeatCoroutine(host, 3, 0.5f, [&](int i) { calls.push_back({Time::FrameCount(), i}); },
                                       trace.End());
    EXPECT_TRUE(calls.empty());
    Step(10);
    EXPECT_EQ(calls, (std::vector<std::pair<long long, int>>{{2, 0}, {4, 1}, {6, 2}}));
    EXPECT_EQ(trace.ends, (std::vector<long long>{6}));
}

// A count of 0 skips the first interval too: the end callback fires in frame 0 and nothing is left
// running.
TEST_F(CoroutineTemplateTest, CountedRepetitionWithNothingToRepeatEndsInsideTheCall) {
    bool called = false;
    auto item = CoroutineTemplate::RepeatCoroutine(host, 0, 0.5f, [&](int) { called = true; }, trace.End());
    EXPECT_EQ(trace.ends, (std::vector<long long>{0}));
    EXPECT_FALSE(Running(item));
    Step(3);
    EXPECT_FALSE(called);
}

// This form calls first and waits afterwards, so index 0 arrives in frame 0. The counted form
// waits first, and swapping one for the other shifts every call by an interval.
TEST_F(CoroutineTemplateTest, EndlessRepetitionStartsAtOnceAndRunsUntilStopped) {
    std::vector<std::pair<long long, int>> calls;
    auto item = CoroutineTemplate::RepeatCoroutine(host, 0.5f, [&](int i) { calls.push_back({Time::FrameCount(), i}); });
    Step(6);
    EXPECT_EQ(calls, (std::vector<std::pair<long long, int>>{{0, 0}, {2, 1}, {4, 2}, {6, 3}}));
    item->Stop();
    Step(6);
    EXPECT_EQ(calls.size(), 4u);
}

// Wraps a helper call with an empty action, so that helpers with different signatures can share
// one test.
struct AbsentActionCase {
    const char* name;
    std::function<CoroutineTemplate::Item(Component*)> start;
};

class AbsentActionTest : public CoroutineTemplateTest, public ::testing::WithParamInterface<AbsentActionCase> {};

// Starting with an empty action must not throw, even for the endless form, whose first call is due
// at once. The failure is logged when the action is due, no later than frame 2, and ends the
// routine. That is why two counted repetitions give one error, not two.
TEST_P(AbsentActionTest, FailsWhenTheCallIsDueAndIsLogged) {
    CoroutineTemplate::Item item;
    ASSERT_NO_THROW(item = GetParam().start(host));
    Step(4);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no action"));
    EXPECT_FALSE(Running(item));
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, AbsentActionTest,
    ::testing::Values(
        AbsentActionCase{"WaitAndDo", [](Component* h) { return CoroutineTemplate::WaitAndDoCoroutine(h, 0.5f, {}); }},
        AbsentActionCase{"DoAfterNextFrame",
                         [](Component* h) { return CoroutineTemplate::DoAfterNextFrameCoroutine(h, {}); }},
        AbsentActionCase{"EndlessRepeat", [](Component* h) { return CoroutineTemplate::RepeatCoroutine(h, 0.5f, {}); }},
        AbsentActionCase{"CountedRepeat",
                         [](Component* h) { return CoroutineTemplate::RepeatCoroutine(h, 2, 0.5f, {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A way to lose the host, with the values still recorded before the routine stops.
struct HostLossCase {
    const char* name;
    std::function<void(GameObject*)> lose;
    std::vector<RoutineTrace::Value> expected;
};

class HostLossTest : public CoroutineTemplateTest, public ::testing::WithParamInterface<HostLossCase> {};

// Without the loss the lerp would end in frame 4, so six more steps prove that neither further
// values nor the end callback arrive. Deactivation stops it at once; destruction lets frame 2
// through.
TEST_P(HostLossTest, RoutineStopsWithItsHost) {
    auto item = CoroutineTemplate::LerpCoroutine(host, 1.0f, 0.0f, 1.0f, trace.Record(), trace.End());
    Step();
    GetParam().lose(hostObject);
    Step(6);
    ExpectValues(trace.values, GetParam().expected);
    EXPECT_TRUE(trace.ends.empty());
    EXPECT_FALSE(Running(item));
    item->Stop();  // harmless once the host has gone
}

INSTANTIATE_TEST_SUITE_P(Ways, HostLossTest,
                         ::testing::Values(HostLossCase{"Deactivated", [](GameObject* g) { g->SetActive(false); },
                                                        {{0, 0.0f}, {1, 0.25f}}},
                                           // Removal waits for the end of the next frame; until then it works on.
                                           HostLossCase{"Destroyed", [](GameObject* g) { Object::Destroy(g); },
                                                        {{0, 0.0f}, {1, 0.25f}, {2, 0.5f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

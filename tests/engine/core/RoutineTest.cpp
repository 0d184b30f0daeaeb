/*
 * Runs coroutines on a component and checks, frame by frame, when each wait ends. Routine bodies
 * write lines to their host's trace, or times and counts to shared storage, while a test advances
 * the engine by hand and compares what was written with the frame numbers it expects. Those
 * numbers rest on the host being started in frame 1 and its routine starting before the next
 * frame. Tests that loop over cases restart the engine first, so that the frame count and time
 * begin afresh for each.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Host : public Component {
public:
    std::vector<std::string> trace;
    // Shows whether the component is still being updated after one of its routines has failed.
    int updates = 0;
    bool flag = false;
    void Update() override { ++updates; }
};

// The wait follows every step, the last one included, so "end" comes a frame after the last step.
// With a count of 2: "step 0" on starting, "step 1" one frame later, "end" the frame after that.
Routine Steps(Host* self, int count) {
    for (int i = 0; i < count; ++i) {
        self->trace.push_back("step " + std::to_string(i));
        co_await NextFrame{};
    }
    self->trace.push_back("end");
}

Routine Sleeper(Host* self, float seconds) {
    self->trace.push_back("sleep");
    co_await WaitForSeconds{seconds};
    self->trace.push_back("woke at frame " + std::to_string(Time::FrameCount()));
}

Routine Until(Host* self, std::shared_ptr<bool> flag) {
    // The awaiter is a local and the pointer is captured by value, so both live in the coroutine's
    // own frame for as long as it is suspended.
    WaitUntil ready{[flag] { return *flag; }};
    co_await ready;
    self->trace.push_back("condition met at frame " + std::to_string(Time::FrameCount()));
}

Routine UntilFlag(Host* self) {
    WaitUntil ready{[self] { return self->flag; }};
    co_await ready;
    self->trace.push_back("child resumed at frame " + std::to_string(Time::FrameCount()));
}

// The child starts while the flag is still false and the flag is set right after, in the same
// frame. A child checked again in that routine phase would therefore resume a frame too early.
Routine Parent(Host* self) {
    co_await NextFrame{};
    self->StartCoroutine(UntilFlag(self));  // started inside the routine phase
    self->flag = true;
    self->trace.push_back("parent at frame " + std::to_string(Time::FrameCount()));
}

Routine Outer(Host* self) {
    self->trace.push_back("outer begins");
    // The inner routine runs to its first wait inside this call, so "step 0" is in the trace
    // before the outer one begins to wait.
    RoutineHandle inner = self->StartCoroutine(Steps(self, 2));
    co_await inner;
    self->trace.push_back("outer after inner at frame " + std::to_string(Time::FrameCount()));
}

Routine AwaitOp(Host* self, AsyncOperationPtr op) {
    co_await op;
    self->trace.push_back("operation done at frame " + std::to_string(Time::FrameCount()));
}

Routine Thrower(Host* self) {
    // Waiting first makes the exception leave the body when a frame resumes it, not inside the
    // call that starts it.
    co_await NextFrame{};
    self->trace.push_back("about to fail");
    throw std::runtime_error("the claw jammed");
}

// Counts before it waits: one on starting and one for each frame that resumes it, so 1 + 3 = 4
// after three frames. It has no end of its own and runs until it is stopped.
Routine Counter(Host* self, std::shared_ptr<int> n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

// Counts fixed steps for a second of fixed time, then waits half a second of it.
Routine FixedStepper(Host* self, std::shared_ptr<std::vector<double>> at) {
    // Fifty steps of 0.02 s make one second of fixed time, and the half second after them brings
    // the last entry to 1.5 s, the 51st in the list.
    for (int i = 0; i < 50; ++i) {
        co_await NextFixedStep{};
        at->push_back(Time::GameTime());
    }
    co_await WaitForFixedSeconds{0.5f};
    at->push_back(Time::GameTime());
    self->trace.push_back("fixed wait ended in frame " + std::to_string(Time::FrameCount()));
    // A frame wait after a fixed one has to resume outside the fixed loop. If it did not, the
    // suffix below would be added and the trace would differ from the expected one.
    co_await NextFrame{};
    self->trace.push_back("next frame " + std::to_string(Time::FrameCount()) + (Time::InFixedStep() ? " in a fixed step" : ""));
}

// Waits `count` times `seconds`, noting the game time of each wake; with
// `frameBetween`, a frame's wait separates each from the last.
Routine Beats(Host* self, float seconds, int count, bool frameBetween, std::shared_ptr<std::vector<double>> at) {
    for (int i = 0; i < count; ++i) {
        // The first wait has a frame before it too, not only the later ones.
        if (frameBetween) co_await NextFrame{};
        co_await WaitForSeconds{seconds};
        at->push_back(Time::GameTime());
    }
}

class RoutineTest : public EngineTest {
protected:
    // Returns with frame 1 already run, so the first frame a test runs itself is frame 2.
    Host* MakeHost(const std::string& name = "Host") {
        Host* h = GameObject::Create(name)->AddComponent<Host>();
        engine->Frame();  // frame 1: started
        return h;
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    Host* h = MakeHost();
    // The body runs inside this call up to its first wait, which is why the trace has a line
    // before any further frame.
    RoutineHandle run = h->StartCoroutine(Steps(h, 2));
    EXPECT_EQ(h->trace, (std::vector<std::string>{"step 0"}));
    engine->Frame();
    EXPECT_EQ(h->trace, (std::vector<std::string>{"step 0", "step 1"}));
    engine->Frame();
    EXPECT_EQ(h->trace, (std::vector<std::string>{"step 0", "step 1", "end"}));
    EXPECT_FALSE(run->IsRunning());
    EXPECT_TRUE(run->Finished());
}

TEST_F(RoutineTest, WaitForSecondsCountsScaledGameTime) {
    struct Case {
        float timeScale;
        float seconds;
        long long wakeFrame;  // frames of 1/60 s, the host started in frame 1
    };
    // The wake frame is 1 plus the frames the wait takes. Half a second is 30 frames at normal
    // speed, so frame 31; at half speed it takes 60, so frame 61; at double speed 15, so frame 16.
    const Case cases[] = {
        {1.0f, 0.5f, 31},
        {0.5f, 0.5f, 61},
        {2.0f, 0.5f, 16},
        {1.0f, 0.0f, 2},  // even a zero wait lasts until the next frame
    };
    for (const Case& c : cases) {
        Restart();
        Host* h = MakeHost();
        Time::SetTimeScale(c.timeScale);
        h->StartCoroutine(Sleeper(h, c.seconds));
        engine->RunFrames(100);
        EXPECT_EQ(h->trace, (std::vector<std::string>{"sleep", "woke at frame " + std::to_string(c.wakeFrame)}))
            << "time scale " << c.timeScale << ", " << c.seconds << " s";
    }
}

// Waits one after another keep their beat at any frame rate: each counts from
// where the last was due, so the k-th of a chain of 0.1 s waits wakes in the
// first frame at or after k x 0.1 s, not k x (0.1 s rounded up to frames).
TEST_F(RoutineTest, ChainedWaitsKeepTheirBeatAtEveryFrameRate) {
    // At 15 frames a second a single 0.1 s wait takes two frames, 0.133 s. Ten waits rounded up
    // like that would end at 1.33 s, while a kept beat ends at 1.0 s.
    for (int rate : {15, 60, 120}) {
        Restart();
        Host* h = MakeHost();
        const double started = Time::GameTime();
        auto at = std::make_shared<std::vector<double>>();
        h->StartCoroutine(Beats(h, 0.1f, 10, false, at));
        // Two seconds of frames, twice what the ten waits need.
        for (int i = 0; i < 2 * rate; ++i) engine->Frame(1.0 / rate);
        ASSERT_EQ(at->size(), 10u) << rate;
        for (int k = 1; k <= 10; ++k) {
            const double woke = (*at)[k - 1] - started;
            // The two bounds leave a window one frame wide. Both are shifted by the same small
            // tolerance, so rounding cannot push a wake that falls exactly on its due time out of
            // it.
            EXPECT_GE(woke, 0.1 * k - 1e-5) << rate << " fps, wait " << k;
            EXPECT_LT(woke, 0.1 * k + 1.0 / rate - 1e-5) << rate << " fps, wait " << k;
        }
    }
}

// Any other wait between two breaks the chain: the next counts from its own frame.
TEST_F(RoutineTest, AWaitAfterAFrameCountsFromThatFrame) {
    Host* h = MakeHost();
    auto at = std::make_shared<std::vector<double>>();
    const double started = Time::GameTime();
    h->StartCoroutine(Beats(h, 0.1f, 2, true, at));
    for (int i = 0; i < 30; ++i) engine->Frame(1.0 / 15);
    ASSERT_EQ(at->size(), 2u);
    // A frame (1/15 s), then 0.1 s rounded up to frames: 3 frames; twice over.
    EXPECT_NEAR((*at)[0] - started, 3.0 / 15, 1e-5);
    // Counting on from the first wait's due time, 0.167 s, would make the second due at 0.267 s,
    // well before the 0.4 s expected here.
    EXPECT_NEAR((*at)[1] - started, 6.0 / 15, 1e-5);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    Host* h = MakeHost();
    auto flag = std::make_shared<bool>(false);
    h->StartCoroutine(Until(h, flag));
    engine->RunFrames(3);
    EXPECT_TRUE(h->trace.empty());
    *flag = true;
    // Frames 2 to 4 found the flag false. It was set between frames, so frame 5 is the first that
    // can see it.
    engine->Frame();
    EXPECT_EQ(h->trace, (std::vector<std::string>{"condition met at frame 5"}));
}

TEST_F(RoutineTest, ARoutineStartedInTheRoutinePhaseResumesNoEarlierThanTheNextFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(Parent(h));
    engine->RunFrames(2);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"parent at frame 2", "child resumed at frame 3"}));
}

// The inner routine ends in frame 3 and the outer one goes on in that same frame, with no frame
// lost between them.
TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    Host* h = MakeHost();
    h->StartCoroutine(Outer(h));
    engine->RunFrames(3);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"outer begins", "step 0", "step 1", "end",
                                                  "outer after inner at frame 3"}));
}

TEST_F(RoutineTest, AwaitingAnOperationResumesInTheFrameItCompletes) {
    Host* h = MakeHost();
    auto op = std::make_shared<AsyncOperation>();
    h->StartCoroutine(AwaitOp(h, op));
    // The operation completes during frame 2, early enough for that frame's routine phase to
    // notice it.
    engine->ScheduleNextFrame([op] { op->Complete(); });
    engine->Frame();
    EXPECT_EQ(h->trace, (std::vector<std::string>{"operation done at frame 2"}));
}

TEST_F(RoutineTest, AStoppedRoutineContinuesWhereItStoppedWhenStartedAgain) {
    Host* h = MakeHost();
    // The routine is kept in a variable because it is started twice, and both starts must drive
    // the same suspended body.
    Routine steps = Steps(h, 4);
    RoutineHandle run = h->StartCoroutine(steps);
    engine->Frame();
    h->StopCoroutine(run);
    EXPECT_FALSE(run->IsRunning());
    EXPECT_FALSE(run->Finished());
    engine->RunFrames(3);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"step 0", "step 1"}));
    // Starting again resumes the body at once, past the wait it was stopped in, so "step 2"
    // appears before any frame runs. "step 3" and "end" take the two frames that follow.
    RoutineHandle again = h->StartCoroutine(steps);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"step 0", "step 1", "step 2"}));
    engine->RunFrames(2);
    EXPECT_EQ(h->trace.back(), "end");
    EXPECT_TRUE(again->Finished());
}

TEST_F(RoutineTest, StopAllStopsOnlyThatHostsRoutines) {
    Host* a = MakeHost("A");
    Host* b = MakeHost("B");
    auto na = std::make_shared<int>(0);
    auto nb = std::make_shared<int>(0);
    a->StartCoroutine(Counter(a, na));
    b->StartCoroutine(Counter(b, nb));
    a->StopAllCoroutines();
    engine->RunFrames(3);
    // The 1 was counted on starting, before the stop. The other host's counter goes on to 1 + 3 =
    // 4.
    EXPECT_EQ(*na, 1);
    EXPECT_EQ(*nb, 4);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    for (bool destroy : {false, true}) {
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        // The routine belongs to the child while the parent is what gets switched off or
        // destroyed, so the stop has to reach down the hierarchy.
        Host* h = GameObject::Create("Child", parent->transform)->AddComponent<Host>();
        engine->Frame();
        auto n = std::make_shared<int>(0);
        RoutineHandle run = h->StartCoroutine(Counter(h, n));
        engine->Frame();
        // Both counts stand at 2 here. Switching off stops the routine at once, while destroying
        // waits for the end of the next frame and so lets it count to 3.
        if (destroy) Object::Destroy(parent);
        else parent->SetActive(false);
        engine->RunFrames(3);
        EXPECT_FALSE(run->IsRunning()) << (destroy ? "destroyed" : "deactivated");
        // A stop at the end of the frame still lets the routine phase of that frame run.
        EXPECT_EQ(*n, destroy ? 3 : 2) << (destroy ? "destroyed" : "deactivated");
        if (!destroy) {
            parent->SetActive(true);
            engine->RunFrames(2);
            EXPECT_EQ(*n, 2);  // reactivation does not restart it
        }
    }
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedAndItsComponentGoesOn) {
    Host* h = MakeHost();
    auto n = std::make_shared<int>(0);
    RoutineHandle bad = h->StartCoroutine(Thrower(h));
    // Started after the failing routine, so the count also shows that the failure does not keep a
    // later routine from running.
    h->StartCoroutine(Counter(h, n));
    const int updatesBefore = h->updates;
    engine->RunFrames(3);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"about to fail"}));
    EXPECT_FALSE(bad->IsRunning());
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "the claw jammed"));
    // The object and its component type are both called Host, so either name in the message
    // satisfies this.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Host"));
    EXPECT_EQ(*n, 4);
    EXPECT_EQ(h->updates, updatesBefore + 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    Host* h = MakeHost();
    h->gameObject->SetActive(false);
    auto n = std::make_shared<int>(0);
    // Calling the coroutine only creates its suspended body. A refused start gives back null and
    // runs none of it, so the count stays at 0.
    EXPECT_EQ(h->StartCoroutine(Counter(h, n)), nullptr);
    EXPECT_EQ(*n, 0);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "inactive"));
}

// A routine stepping with the physics steps takes the same steps at the same
// fixed times whether frames are long or short, and leaves the fixed loop for
// a frame wait.
TEST_F(RoutineTest, FixedStepWaitsFollowThePhysicsStepsAtAnyFrameRate) {
    struct Case {
        double frame;
        long long endFrame;  // the frame whose steps reach 1.5 s past the start
    };
    // The time left over from frame 1 counts too. At 1/15 s, frame 1 takes three steps, to 0.06 s,
    // so the end lies at 1.56 s, which is 23.4 frames and so frame 24. At 1/60 s, frame 1 is too
    // short for a step, so the end lies at 1.5 s, exactly frame 90.
    const Case cases[] = {{1.0 / 15, 24}, {1.0 / 30, 46}, {1.0 / 60, 90}, {1.0 / 120, 180}};
    for (const Case& c : cases) {
        Restart();
        GameObject* go = GameObject::Create("Host");
        Host* h = go->AddComponent<Host>();
        // The first frame has the case's own length, since its length decides where fixed time
        // stands when the routine starts.
        engine->Frame(c.frame);  // started
        auto at = std::make_shared<std::vector<double>>();
        const double start = engine->GetTime().fixedTime;
        h->StartCoroutine(FixedStepper(h, at));
        // Even at 1/120 s a frame, 400 frames make 3.3 s, more than the 1.5 s needed.
        for (int i = 0; i < 400; ++i) engine->Frame(c.frame);
        ASSERT_EQ(at->size(), 51u) << c.frame;
        for (size_t i = 0; i < 50; ++i) EXPECT_NEAR((*at)[i] - start, 0.02 * (i + 1), 1e-5) << c.frame << " step " << i;
        EXPECT_NEAR(at->back() - start, 1.5, 1e-5) << c.frame;
        EXPECT_EQ(h->trace, (std::vector<std::string>{"fixed wait ended in frame " + std::to_string(c.endFrame),
                                                      "next frame " + std::to_string(c.endFrame + 1)}))
            << c.frame;
    }
}

TEST_F(RoutineTest, FixedStepWaitsHoldWhileTimeStands) {
    Host* h = MakeHost();
    auto at = std::make_shared<std::vector<double>>();
    Time::SetTimeScale(0);
    h->StartCoroutine(FixedStepper(h, at));
    engine->RunFrames(30);
    EXPECT_TRUE(at->empty());
    Time::SetTimeScale(1);
    // The 0.0167 s from frame 1 and these 0.02 s make 0.0367 s, enough for one fixed step but not
    // for two.
    engine->Frame(0.02);
    EXPECT_EQ(at->size(), 1u);
}

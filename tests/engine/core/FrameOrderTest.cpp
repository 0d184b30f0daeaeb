/*
 * These tests pin down the order in which a frame calls components, routines and systems.
 * Components and a system write a line to a shared call list at each step, and the tests compare
 * the list with the full expected order after stepping the engine by a chosen time. Most tests run
 * a first frame and clear the list, so that Start does not mix with the steps they are about.
 * Others count calls to check fixed-step timing, delayed destruction, components that start late
 * and the lifetime of systems.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Points at the running test's list, and is null outside a test so that Rec then drops the call.
std::vector<std::string>* g_calls = nullptr;

void Rec(const std::string& what) {
    if (g_calls) g_calls->push_back(what);
}

class Recorder : public Component {
public:
    // Prefix of each recorded line. It is empty until set, so steps that run before that are
    // recorded as ":Awake" and the like.
    std::string id;
    // Tests that do not care about routines turn this off before the first Update to keep
    // ":Routine" out of their lists.
    bool startRoutine = true;
    void Awake() override { Rec(id + ":Awake"); }
    void OnEnable() override { Rec(id + ":OnEnable"); }
    void Start() override { Rec(id + ":Start"); }
    void FixedUpdate() override { Rec(id + ":FixedUpdate"); }
    void Update() override {
        Rec(id + ":Update");
        // Update runs every frame, so without the flag each frame would start one more routine.
        if (startRoutine && !routineStarted) {
            routineStarted = true;
            StartCoroutine(Tick(this));
        }
    }
    void LateUpdate() override { Rec(id + ":LateUpdate"); }
    void OnDisable() override { Rec(id + ":OnDisable"); }
    void OnDestroy() override { Rec(id + ":OnDestroy"); }
    static Routine FixedTick(Recorder* self) {
        for (;;) {
            // Waiting comes before recording, so nothing is written when the routine is started,
            // only after the next physics step.
            co_await NextFixedStep{};
            Rec(self->id + ":FixedRoutine");
        }
    }
    static Routine Tick(Recorder* self) {
        for (;;) {
            // As the wait comes first, the frame that starts the routine records nothing for it;
            // the first ":Routine" comes one frame later.
            co_await NextFrame{};
            Rec(self->id + ":Routine");
        }
    }
    bool routineStarted = false;
};

// Authored so that the id is set before Awake runs (fields are applied first).
CLAW_REGISTER_COMPONENT(Recorder) {
    t.Field("id", &Recorder::id);
    t.Field("startRoutine", &Recorder::startRoutine);
}

class PhaseSystem : public EngineSystem {
public:
    void BeginFrame() override { Rec("sys:BeginFrame"); }
    void PhysicsStep(float dt) override { Rec("sys:PhysicsStep"); }
    void AfterRoutines(float dt) override { Rec("sys:AfterRoutines"); }
    void Render() override { Rec("sys:Render"); }
    void EndFrame() override { Rec("sys:EndFrame"); }
};

class FixedCounter : public Component {
public:
    int fixedTicks = 0;
    std::vector<float> steps;
    void FixedUpdate() override {
        ++fixedTicks;
        // Inside a fixed tick this should be the length of the fixed step, not of the frame, so it
        // is kept for each tick and compared later.
        steps.push_back(Time::DeltaTime());
    }
};

class Spawner : public Component {
public:
    std::shared_ptr<ObjectTemplate> tmpl;
    GameObject* spawned = nullptr;
    void Update() override {
        // Spawns once only. The lines recorded around the call show which steps of the new objects
        // run inside it.
        if (spawned) return;
        Rec("spawn:before");
        spawned = ContentLoader::Instantiate(*tmpl, nullptr, nullptr, nullptr);
        Rec("spawn:after");
    }
};

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base set-up, so nothing that happens there is recorded.
        g_calls = &calls;
    }
    void TearDown() override {
        // The base tear-down goes first, while the list can still take what components record on
        // the way out. The pointer is cleared afterwards because the list dies with the fixture.
        EngineTest::TearDown();
        g_calls = nullptr;
    }
    // The id is set only after AddComponent returns, so Awake and OnEnable have already run
    // without it. Tests that need those two lines with an id build from a template instead.
    Recorder* MakeRecorder(const std::string& id, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(id, parent);
        auto* r = go->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(FrameOrderTest, FirstFramesFollowTheContract) {
    Recorder* r = MakeRecorder("A");
    // AddComponent on an active object runs creation and enable at once.
    EXPECT_EQ(calls, (std::vector<std::string>{":Awake", ":OnEnable"}));  // id is set after they ran
    calls.clear();
    engine->Frame(0.02);  // exactly one fixed step is due
    // Start comes before the first fixed tick, even though that tick is due in the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
    calls.clear();
    engine->Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:FixedUpdate", "A:Update", "A:Routine", "A:LateUpdate"}));
    calls.clear();
    // The weak reference is taken beforehand, since the component itself is gone after the frame
    // and must not be read.
    Ref<GameObject> go = r->gameObject;
    Object::Destroy(go.Get());
    engine->Frame(0.02);
    // An object asked to go still gets its whole last frame, routine included, and is removed at
    // the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:FixedUpdate", "A:Update", "A:Routine", "A:LateUpdate", "A:OnDisable",
                                               "A:OnDestroy"}));
    EXPECT_FALSE(go);
}

TEST_F(FrameOrderTest, SystemsRunInTheirPhases) {
    engine->System<PhaseSystem>();
    Recorder* r = MakeRecorder("A");
    engine->Frame(0.02);
    calls.clear();
    Object::Destroy(r->gameObject);
    engine->Frame(0.02);
    // Destruction falls between Render and EndFrame: the object is still there when drawn and gone
    // when systems close the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"sys:BeginFrame", "A:FixedUpdate", "sys:PhysicsStep", "A:Update",
                                               "A:Routine", "sys:AfterRoutines", "A:LateUpdate", "sys:Render",
                                               "A:OnDisable", "A:OnDestroy", "sys:EndFrame"}));
}

// A routine waiting for a fixed step resumes right after each physics step,
// before the next fixed tick; a frame without a step due leaves it waiting.
TEST_F(FrameOrderTest, FixedStepRoutinesResumeAfterEachPhysicsStep) {
    engine->System<PhaseSystem>();
    Recorder* r = MakeRecorder("A");
    r->startRoutine = false;
    engine->Frame(0.02);
    // Started between frames, after one step has been used up, so the routine is already waiting
    // when the next frame begins.
    r->StartCoroutine(Recorder::FixedTick(r));
    calls.clear();
    // 0.04 s holds two steps of 0.02 s. The routine must resume once after each, not twice at the
    // end.
    engine->Frame(0.04);
    EXPECT_EQ(calls, (std::vector<std::string>{"sys:BeginFrame", "A:FixedUpdate", "sys:PhysicsStep", "A:FixedRoutine",
                                               "A:FixedUpdate", "sys:PhysicsStep", "A:FixedRoutine", "A:Update",
                                               "sys:AfterRoutines", "A:LateUpdate", "sys:Render", "sys:EndFrame"}));
    calls.clear();
    // 0.01 s is less than a step, so the fixed part is left out altogether and the routine stays
    // silent.
    engine->Frame(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"sys:BeginFrame", "A:Update", "sys:AfterRoutines", "A:LateUpdate",
                                               "sys:Render", "sys:EndFrame"}));
}

TEST_F(FrameOrderTest, StartRunsInCreationOrderBeforeAnyFixedTick) {
    MakeRecorder("A")->startRoutine = false;
    MakeRecorder("B")->startRoutine = false;
    calls.clear();
    engine->Frame(0.04);  // two fixed steps
    // Each fixed step goes through all components before the next begins: A, B, A, B and not A, A,
    // B, B.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:FixedUpdate",
                                               "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(FrameOrderTest, FixedTicksFollowTheTimeScale) {
    struct Case {
        float timeScale;
        double frame;
        int frames;
        int expectedTicks;
    };
    // Ticks are game time divided by 0.02. At scale 0.5, ten frames of 0.02 s make 0.1 s of game
    // time, so 5 ticks. 0.3333 / 0.02 is 16.67, of which 16 are whole. At scale 3 the last case
    // would come to about 49 steps without the limit.
    const Case cases[] = {
        {1.0f, 0.02, 10, 10},
        {0.5f, 0.02, 10, 5},   // every other frame
        {2.0f, 0.02, 10, 20},  // two per frame
        {0.0f, 0.02, 10, 0},   // paused
        {1.0f, 1.0, 1, 16},    // a long frame counts as 0.3333 s: 16 whole steps
        {3.0f, 0.3333, 1, 16}, // scaled up, still no more than 0.3333 s of steps in one frame
    };
    for (const Case& c : cases) {
        Restart();
        auto* counter = GameObject::Create("Counter")->AddComponent<FixedCounter>();
        // A frame of no length runs Start but leaves no fixed step due, so the count begins at
        // zero.
        engine->Frame(0.0);  // start it
        Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) engine->Frame(c.frame);
        EXPECT_EQ(counter->fixedTicks, c.expectedTicks) << "time scale " << c.timeScale << ", frame " << c.frame;
        // The time scale changes how many steps run, never how long a step is.
        for (float s : counter->steps) EXPECT_FLOAT_EQ(s, 0.02f);
    }
}

TEST_F(FrameOrderTest, AnOverloadedFrameDoesNotLeaveABacklog) {
    auto* counter = GameObject::Create("Counter")->AddComponent<FixedCounter>();
    engine->Frame(0.0);
    Time::SetTimeScale(3.0f);
    // This asks for about 1 s of game time, of which 16 steps use 0.32 s. The excess has to be
    // dropped: carried over, it would owe the next frame far more than the one step expected
    // below.
    engine->Frame(0.3333);
    Time::SetTimeScale(1.0f);
    counter->fixedTicks = 0;
    engine->Frame(0.02);
    EXPECT_EQ(counter->fixedTicks, 1);
}

TEST_F(FrameOrderTest, TemplateInstantiatedInAFrameTickIsCreatedAtOnceAndStartsNextFrame) {
    auto tmpl = std::make_shared<ObjectTemplate>();
    // A template's root is the object itself, without the "objects" list around it. The ids come
    // from the JSON and are in place before Awake, so the creation steps are recorded as
    // "T:Awake".
    tmpl->root = nlohmann::json::parse(R"({"name": "Toy", "components": [{"type": "Recorder", "id": "T",
        "startRoutine": false}], "children": [{"name": "Part", "components": [{"type": "Recorder", "id": "P",
        "startRoutine": false}]}]})");
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    spawner->tmpl = tmpl;
    engine->Frame(0.02);
    // Both objects are created and enabled inside the Instantiate call, parent before child. They
    // get no Update or LateUpdate in this frame, although it was still going on.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawn:before", "T:Awake", "T:OnEnable", "P:Awake", "P:OnEnable",
                                               "spawn:after"}));
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->name, "Toy(Clone)");
    calls.clear();
    engine->Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"T:Start", "P:Start", "T:FixedUpdate", "P:FixedUpdate", "T:Update",
                                               "P:Update", "T:LateUpdate", "P:LateUpdate"}));
}

TEST_F(FrameOrderTest, DestroyRemovesChildrenFirstDisablingBeforeDestroying) {
    Recorder* parent = MakeRecorder("Parent");
    parent->startRoutine = false;
    MakeRecorder("Child", parent->transform)->startRoutine = false;
    // Gets Start out of the way; with no time passing, the frame has no fixed ticks to record.
    engine->Frame(0.0);
    calls.clear();
    Object::Destroy(parent->gameObject);
    EXPECT_TRUE(calls.empty());  // nothing happens until the end of the frame
    engine->Frame(0.0);
    // Removal takes two passes over the tree, each with the child first: all are disabled before
    // the first is destroyed. OnDestroy can therefore count on every part being switched off
    // already.
    EXPECT_EQ(calls, (std::vector<std::string>{"Parent:Update", "Child:Update", "Parent:LateUpdate",
                                               "Child:LateUpdate", "Child:OnDisable", "Parent:OnDisable",
                                               "Child:OnDestroy", "Parent:OnDestroy"}));
}

TEST_F(FrameOrderTest, DelayedDestroyWaitsForScaledGameTime) {
    Recorder* r = MakeRecorder("A");
    r->startRoutine = false;
    Ref<GameObject> go = r->gameObject;
    Object::Destroy(go.Get(), 0.5f);
    Time::SetTimeScale(0.5f);
    // The delay is counted in game time. At half speed these frames take about 0.98 s of real
    // time, so a delay in real time would have run out long before.
    engine->RunFrames(59);  // 0.49 s of game time
    EXPECT_TRUE(go);
    // Each frame adds about 0.0083 s of game time, so 61 frames come to about 0.508 s, just past
    // the delay.
    engine->RunFrames(2);
    EXPECT_FALSE(go);
}

namespace {
// A step overridden only by an intermediate type is still that type's: the
// engine must keep calling it for the derived one and for a sibling that
// leaves every step alone beside it.
class Steering : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Has no Update of its own; the count below grows only if the inherited one is found.
class FancySteering : public Steering {};
class Idle : public Component {};
}  // namespace

TEST_F(EngineTest, StepsOverriddenHigherUpKeepRunningEveryFrame) {
    GameObject* go = GameObject::Create("Car");
    auto* plain = go->AddComponent<Steering>();
    auto* fancy = go->AddComponent<FancySteering>();
    go->AddComponent<Idle>();
    engine->RunFrames(5);
    // Created between frames, both start and update within the first frame, so five frames give
    // five updates.
    EXPECT_EQ(plain->updates, 5);
    EXPECT_EQ(fancy->updates, 5);
    // Switching off and on again does not lose the step either.
    fancy->SetEnabled(false);
    engine->RunFrames(2);
    fancy->SetEnabled(true);
    engine->RunFrames(3);
    // 5 before and 3 after being switched on again; the 2 frames spent switched off add nothing.
    EXPECT_EQ(fancy->updates, 8);
}

// A component that cannot start yet waits through frames in which nothing
// else changes, then starts once, in the frame after the change that lets it.
enum class Letting { SwitchedOn, ObjectActivated, ParentActivated, MovedUnderActiveParent };

struct LettingCase {
    const char* name;
    Letting letting;
};

class WaitingToStartTable : public FrameOrderTest, public ::testing::WithParamInterface<LettingCase> {};

TEST_P(WaitingToStartTable, StartsOnceInTheFrameAfterItIsLet) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* on = GameObject::Create("On");
    Recorder* r = nullptr;
    // Each case holds W back before any frame has run, so its Start is still due. It is held by
    // its own switch, by its object or by an inactive parent.
    switch (GetParam().letting) {
    case Letting::SwitchedOn:
        r = MakeRecorder("W");
        r->SetEnabled(false);
        break;
    case Letting::ObjectActivated:
        r = MakeRecorder("W");
        r->gameObject->SetActive(false);
        break;
    case Letting::ParentActivated:
    // Both begin under the inactive parent. They differ only in what lets W start later: the
    // parent waking, or W moving away from it.
    case Letting::MovedUnderActiveParent: r = MakeRecorder("W", off->transform); break;
    }
    auto starts = [this] { return std::count(calls.begin(), calls.end(), "W:Start"); };
    for (int i = 0; i < 3; ++i) engine->Frame(0.02);
    // Others come and start meanwhile; the waiting one still waits.
    MakeRecorder("X");
    // X starting proves that the engine did look for components to start in this frame and passed
    // W over.
    engine->Frame(0.02);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "X:Start"), 1);
    EXPECT_EQ(starts(), 0);
    switch (GetParam().letting) {
    case Letting::SwitchedOn: r->SetEnabled(true); break;
    case Letting::ObjectActivated: r->gameObject->SetActive(true); break;
    case Letting::ParentActivated: off->SetActive(true); break;
    case Letting::MovedUnderActiveParent: r->transform->SetParent(on->transform); break;
    }
    // The change alone must not call Start; that waits for the next frame.
    EXPECT_EQ(starts(), 0);
    engine->Frame(0.02);
    EXPECT_EQ(starts(), 1);
    // Further frames catch a component that stays on the waiting list after it has started.
    for (int i = 0; i < 3; ++i) engine->Frame(0.02);
    EXPECT_EQ(starts(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lettings, WaitingToStartTable,
                         ::testing::Values(LettingCase{"SwitchedOn", Letting::SwitchedOn},
                                           LettingCase{"ObjectActivated", Letting::ObjectActivated},
                                           LettingCase{"ParentActivated", Letting::ParentActivated},
                                           LettingCase{"MovedUnderActiveParent", Letting::MovedUnderActiveParent}),
                         [](const auto& info) { return std::string(info.param.name); });

// A system is made once per engine: asked again it is the same one, found
// only once made, and an engine made later starts without it.
TEST_F(FrameOrderTest, EachEngineMakesItsOwnSystemOnce) {
    // Looking for a system must not make one; only System does that.
    EXPECT_EQ(engine->FindSystem<PhaseSystem>(), nullptr);
    PhaseSystem& first = engine->System<PhaseSystem>();
    EXPECT_EQ(&engine->System<PhaseSystem>(), &first);
    EXPECT_EQ(engine->FindSystem<PhaseSystem>(), &first);
    engine->Frame(0.02);
    // Asking for the system twice must not enter it twice in the frame, or this would be 2.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sys:BeginFrame"), 1);
    // The reference to the first system belongs to the old engine and is not used after this
    // point.
    Restart();
    // Drops what the old engine recorded, so the counts below speak for the new one alone.
    calls.clear();
    EXPECT_EQ(engine->FindSystem<PhaseSystem>(), nullptr);
    engine->Frame(0.02);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sys:BeginFrame"), 0);
    PhaseSystem& second = engine->System<PhaseSystem>();
    EXPECT_EQ(engine->FindSystem<PhaseSystem>(), &second);
    engine->Frame(0.02);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sys:BeginFrame"), 1);
}

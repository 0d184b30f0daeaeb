#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "TestHarness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

// Writes "<own object>:<call>:<other object>:<other tag>" for every notification.
class TriggerLog : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(Collider* o) override { Put("Enter", o); }
    void OnTriggerStay(Collider* o) override { Put("Stay", o); }
    void OnTriggerExit(Collider* o) override { Put("Exit", o); }
    void Put(const char* what, Collider* o) {
        out->push_back(gameObject->name + ":" + what + ":" + o->gameObject->name + ":" + o->gameObject->tag);
    }
};

// The log outlives each test body: the engine, torn down later, still reports exits.
class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> calls;
};

enum class Visitor { Dynamic, Kinematic, Static, TriggerOnBody };

struct TriggerCase {
    const char* name;
    Visitor visitor;
};

class TriggerTable : public TriggerTest, public ::testing::WithParamInterface<TriggerCase> {};

int Count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (auto& x : v) n += x == s;
    return n;
}

}  // namespace

// Enter once, stay on every tick inside, exit once: on both objects, with the
// other collider's object and tag reachable.
TEST_P(TriggerTable, EnterStayEveryTickThenExit) {
    const Visitor kind = GetParam().visitor;
    // The zone is a trigger, unless the visitor itself carries the trigger.
    GameObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, nullptr, kind != Visitor::TriggerOnBody);
    zone->tag = "Goal";
    GameObject* v = Box("Visitor", {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, nullptr, kind == Visitor::TriggerOnBody);
    v->tag = "Toy";
    if (kind == Visitor::Dynamic || kind == Visitor::TriggerOnBody) Body(v, 1, false, false);
    if (kind == Visitor::Kinematic) Body(v, 1, true);
    zone->AddComponent<TriggerLog>()->out = &calls;
    v->AddComponent<TriggerLog>()->out = &calls;

    Ticks(*engine, 2);
    EXPECT_TRUE(calls.empty());
    v->transform->SetPosition({0.2f, 0, 0});
    Ticks(*engine, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Zone:Enter:Visitor:Toy", "Visitor:Enter:Zone:Goal"}));
    calls.clear();
    Ticks(*engine, 5);
    EXPECT_EQ(Count(calls, "Zone:Stay:Visitor:Toy"), 5);
    EXPECT_EQ(Count(calls, "Visitor:Stay:Zone:Goal"), 5);
    EXPECT_EQ(calls.size(), 10u);
    calls.clear();
    v->transform->SetPosition({5, 0, 0});
    Ticks(*engine, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Zone:Exit:Visitor:Toy", "Visitor:Exit:Zone:Goal"}));
}

INSTANTIATE_TEST_SUITE_P(Visitors, TriggerTable,
                         ::testing::Values(TriggerCase{"Dynamic", Visitor::Dynamic}, TriggerCase{"Kinematic", Visitor::Kinematic},
                                           TriggerCase{"Static", Visitor::Static},
                                           TriggerCase{"TriggerOnBody", Visitor::TriggerOnBody}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Leave { Destroy, Deactivate, DisableCollider };

class TriggerLeaveTable : public TriggerTest, public ::testing::WithParamInterface<Leave> {};

// A visitor that is destroyed or switched off inside the zone leaves it once,
// and the zone hears nothing more of it.
TEST_P(TriggerLeaveTable, VisitorThatGoesAwayLeaves) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr, true);
    zone->AddComponent<TriggerLog>()->out = &calls;
    GameObject* v = Box("Visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(v, 1, false, false);
    Ticks(*engine, 3);
    ASSERT_EQ(Count(calls, "Zone:Enter:Visitor:Untagged"), 1);
    calls.clear();
    switch (GetParam()) {
    case Leave::Destroy: Object::Destroy(v); break;
    case Leave::Deactivate: v->SetActive(false); break;
    case Leave::DisableCollider: v->GetComponent<Collider>()->SetEnabled(false); break;
    }
    // A destroyed object lives to the end of its frame, so it may still stay once.
    Ticks(*engine, 3);
    if (GetParam() == Leave::Destroy && !calls.empty() && calls.front() == "Zone:Stay:Visitor:Untagged") calls.erase(calls.begin());
    EXPECT_EQ(calls, (std::vector<std::string>{"Zone:Exit:Visitor:Untagged"}));
    calls.clear();
    Ticks(*engine, 3);
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTable, ::testing::Values(Leave::Destroy, Leave::Deactivate, Leave::DisableCollider));

// A body falling under gravity passes through a trigger slab: it enters,
// stays for the ticks it is inside, and leaves.
TEST_F(TriggerTest, FallingBodyPassesThroughTrigger) {
    GameObject* slab = Box("Slab", {0, 0, 0}, {4, 0.5f, 4}, nullptr, true);
    slab->AddComponent<TriggerLog>()->out = &calls;
    Body(Ball("Ball", {0, 3, 0}, 0.2f));
    Ticks(*engine, 100);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Slab:Enter:Ball:Untagged");
    EXPECT_EQ(calls.back(), "Slab:Exit:Ball:Untagged");
    EXPECT_EQ(Count(calls, "Slab:Enter:Ball:Untagged"), 1);
    EXPECT_GE(Count(calls, "Slab:Stay:Ball:Untagged"), 1);
}

// Trigger colliders never push anything.
TEST_F(TriggerTest, TriggerDoesNotStopABody) {
    Box("Slab", {0, 0, 0}, {4, 0.5f, 4}, nullptr, true);
    GameObject* ball = Ball("Ball", {0, 2, 0}, 0.2f);
    Body(ball);
    Ticks(*engine, 60);
    EXPECT_LT(ball->transform->Position().y, -1.0f);
}

// A body that has come to rest (and fallen asleep) inside a trigger stays on
// every tick; it leaves once it is pushed out.
TEST_F(TriggerTest, SleepingBodyKeepsStaying) {
    Floor();
    GameObject* zone = Box("Zone", {0, 0.5f, 0}, {2, 1, 2}, nullptr, true);
    zone->AddComponent<TriggerLog>()->out = &calls;
    Rigidbody* rb = Body(Box("Crate", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}));
    Ticks(*engine, 200);
    ASSERT_TRUE(rb->IsSleeping());
    calls.clear();
    Ticks(*engine, 10);
    EXPECT_EQ(Count(calls, "Zone:Stay:Crate:Untagged"), 10);
    rb->SetPosition({5, 0.25f, 0});
    Ticks(*engine, 2);
    EXPECT_EQ(Count(calls, "Zone:Exit:Crate:Untagged"), 1);
}

// A trigger on a body never reports that body's own colliders, only others.
TEST_F(TriggerTest, BodyTriggerIgnoresItsOwnColliders) {
    GameObject* claw = Box("Claw", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(claw, 1, true);
    GameObject* sensor = Box("Sensor", {0, 0, 0}, {1, 1, 1}, claw->transform, true);
    sensor->AddComponent<TriggerLog>()->out = &calls;
    Box("Other", {0.4f, 0, 0}, {0.3f, 0.3f, 0.3f});
    Ticks(*engine, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Sensor:Enter:Other:Untagged", "Sensor:Stay:Other:Untagged"}));
}

// Which body a trigger belongs to is remembered between steps; taking the
// sensor off its body, or switching the body off, makes the body a visitor.
enum class Unhook { Reparent, DisableBody };

class TriggerUnhookTable : public TriggerTest, public ::testing::WithParamInterface<Unhook> {};

TEST_P(TriggerUnhookTable, ASensorLeftByItsBodyReportsIt) {
    GameObject* claw = Box("Claw", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(claw, 1, true);
    GameObject* sensor = Box("Sensor", {0, 0, 0}, {1, 1, 1}, claw->transform, true);
    sensor->AddComponent<TriggerLog>()->out = &calls;
    Ticks(*engine, 2);
    ASSERT_TRUE(calls.empty());
    if (GetParam() == Unhook::Reparent) sensor->transform->SetParent(nullptr);
    else claw->GetComponent<Rigidbody>()->SetEnabled(false);
    Ticks(*engine, 2);
    EXPECT_EQ(Count(calls, "Sensor:Enter:Claw:Untagged"), 1);
    EXPECT_EQ(Count(calls, "Sensor:Stay:Claw:Untagged"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerUnhookTable, ::testing::Values(Unhook::Reparent, Unhook::DisableBody));

// A trigger carried by a body sleeps with it, and still works: a sleeping
// neighbour inside it keeps staying, and the claw (kinematic) coming in is heard.
TEST_F(TriggerTest, ATriggerRestingWithItsBodyStillHearsVisitors) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 0.15f, 0}, 0.15f);
    Rigidbody* rb = Body(ball, 0.3f);
    GameObject* core = Ball("Core", {0, 0, 0}, 0.3f, true);
    core->transform->SetParent(ball->transform, false);
    core->AddComponent<TriggerLog>()->out = &calls;
    Rigidbody* crate = Body(Box("Crate", {0.35f, 0.1f, 0}, {0.2f, 0.2f, 0.2f}));
    GameObject* finger = Box("Finger", {3, 0.15f, 0}, {0.1f, 0.1f, 0.1f});
    Body(finger, 1, true);
    Ticks(*engine, 200);
    ASSERT_TRUE(rb->IsSleeping());
    ASSERT_TRUE(crate->IsSleeping());
    calls.clear();
    Ticks(*engine, 10);
    EXPECT_EQ(Count(calls, "Core:Stay:Crate:Untagged"), 10);
    EXPECT_EQ(Count(calls, "Core:Enter:Finger:Untagged"), 0);
    finger->transform->SetPosition({0, 0.4f, 0});
    Ticks(*engine, 2);
    EXPECT_EQ(Count(calls, "Core:Enter:Finger:Untagged"), 1);
}

// A zone that does not move rests once what is inside sleeps, yet keeps
// hearing it stay; it looks again when it is moved, when a static appears in
// it, or when a sleeper inside wakes and leaves.
enum class Disturb { ZoneMovedOntoSleeper, StaticAppearsInside, SleeperPushedOut };

struct RestingZoneCase {
    const char* name;
    Disturb disturb;
    const char* expected;
};

class RestingZoneTable : public TriggerTest, public ::testing::WithParamInterface<RestingZoneCase> {};

TEST_P(RestingZoneTable, ARestingZoneStillHearsWhatChanges) {
    Floor();
    GameObject* zone = Box("Zone", {0, 0.55f, 0}, {2, 0.9f, 2}, nullptr, true);  // clear of the floor
    zone->AddComponent<TriggerLog>()->out = &calls;
    Rigidbody* inside = Body(Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}));
    Rigidbody* outside = Body(Box("Far", {6, 0.25f, 0}, {0.5f, 0.5f, 0.5f}));
    Ticks(*engine, 150);
    ASSERT_TRUE(inside->IsSleeping());
    ASSERT_TRUE(outside->IsSleeping());
    calls.clear();
    Ticks(*engine, 5);
    EXPECT_EQ(Count(calls, "Zone:Stay:Crate:Untagged"), 5);
    EXPECT_EQ(calls.size(), 5u);
    calls.clear();
    switch (GetParam().disturb) {
    case Disturb::ZoneMovedOntoSleeper: zone->transform->SetPosition({6, 0.55f, 0}); break;
    case Disturb::StaticAppearsInside: Box("Post", {0.7f, 0.5f, 0.7f}, {0.2f, 0.2f, 0.2f}); break;
    case Disturb::SleeperPushedOut: inside->SetVelocity({0, 0, 40}); break;
    }
    Ticks(*engine, 10);
    EXPECT_EQ(Count(calls, GetParam().expected), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, RestingZoneTable,
    ::testing::Values(RestingZoneCase{"ZoneMovedOntoSleeper", Disturb::ZoneMovedOntoSleeper, "Zone:Enter:Far:Untagged"},
                      RestingZoneCase{"StaticAppearsInside", Disturb::StaticAppearsInside, "Zone:Enter:Post:Untagged"},
                      RestingZoneCase{"SleeperPushedOut", Disturb::SleeperPushedOut, "Zone:Exit:Crate:Untagged"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Listeners of one notification each: the others reach Component's defaults,
// after which dispatch passes those by, never the one the type listens to.
class EnterExitOnly : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(Collider* o) override { out->push_back("in:" + o->gameObject->name); }
    void OnTriggerExit(Collider* o) override { out->push_back("out:" + o->gameObject->name); }
};

class StayOnly : public Component {
public:
    int* stays = nullptr;
    void OnTriggerStay(Collider*) override { ++*stays; }
};

}  // namespace

// A resting pair is told it stays on every tick without the world being
// stepped; a visitor teleported out of the zone and back in is heard both ways.
TEST_F(TriggerTest, ARestingPairStaysAndATeleportedVisitorLeavesAndComesBack) {
    Floor();
    GameObject* zone = Box("Zone", {0, 0.55f, 0}, {2, 0.9f, 2}, nullptr, true);
    zone->AddComponent<EnterExitOnly>()->out = &calls;
    int stays = 0;
    zone->AddComponent<StayOnly>()->stays = &stays;
    Rigidbody* crate = Body(Box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}));
    Ticks(*engine, 150);
    ASSERT_TRUE(crate->IsSleeping());
    EXPECT_EQ(calls, (std::vector<std::string>{"in:Crate"}));
    const uint64_t steps = engine->System<PhysicsWorld>().Internal().bulletSteps;
    stays = 0;
    Ticks(*engine, 20);
    EXPECT_EQ(engine->System<PhysicsWorld>().Internal().bulletSteps, steps);  // at rest: not stepped
    EXPECT_EQ(stays, 20);
    crate->transform->SetPosition({6, 0.25f, 0});
    Ticks(*engine, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"in:Crate", "out:Crate"}));
    Ticks(*engine, 150);
    stays = 0;
    crate->transform->SetPosition({0.2f, 0.25f, 0});
    Ticks(*engine, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"in:Crate", "out:Crate", "in:Crate"}));
    EXPECT_EQ(stays, 2);  // the first of the three ticks is its enter
}

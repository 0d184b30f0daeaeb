#include <cmath>

#include "PhysicsFixtures.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_fixtures;

struct RestCase {
    const char* name;
    // A factory, not a finished object: googletest builds the parameter values before the fixture
    // of a test is set up, so the object has to be made inside the test body.
    std::function<GameObject*()> make;
    float restY;  // height of the object's origin once it lies on the floor
};

class RestTable : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

// Each shape, its scale and its centre decide where a dropped body comes to rest.
TEST_P(RestTable, DroppedBodyRestsOnTheFloor) {
    Floor();
    GameObject* g = GetParam().make();
    // The Rigidbody goes on the root after the shape is complete, so the same call serves single
    // colliders and the compound whose colliders sit on children.
    Body(g);
    Ticks(*engine, 200);
    EXPECT_NEAR(g->transform->Position().y, GetParam().restY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTable,
    ::testing::Values(
        RestCase{"Box", [] { return Box("B", {0, 2, 0}, {1, 1, 1}); }, 0.5f},
        RestCase{"ScaledBox",
                 [] {
                     GameObject* g = Box("B", {0, 2, 0}, {1, 1, 1});
                     // Scale multiplies the collider size: an edge of 1 becomes 2, so the origin
                     // rests at half of that, 1.0.
                     g->transform->SetLocalScale({2, 2, 2});
                     return g;
                 },
                 1.0f},
        RestCase{"OffsetCentre",
                 [] {
                     GameObject* g = Box("B", {0, 2, 0}, {1, 1, 1});
                     // The box now spans 0 to 1 above the origin (0.5 - 0.5 up to 0.5 + 0.5), so
                     // the origin itself ends at floor level.
                     g->GetComponent<BoxCollider>()->center = {0, 0.5f, 0};
                     return g;
                 },
                 0.0f},
        RestCase{"Sphere", [] { return Ball("S", {0, 2, 0}, 0.3f); }, 0.3f},
        RestCase{"UprightCylinder",
                 [] {
                     GameObject* g = GameObject::Create("C");
                     g->transform->SetPosition({0, 2, 0});
                     auto* c = g->AddComponent<CylinderCollider>();
                     c->radius = 0.5f;
                     // Height is the full length along y, so the origin rests at 0.4 / 2 = 0.2.
                     c->height = 0.4f;
                     return g;
                 },
                 0.2f},
        RestCase{"ConvexHull",
                 [] {
                     GameObject* g = GameObject::Create("H");
                     g->transform->SetPosition({0, 2, 0});
                     auto* m = g->AddComponent<MeshCollider>();
                     // The eight corners of a 1 x 0.5 x 1 block around the origin; the lowest lie
                     // at -0.25, which gives the resting height.
                     m->points = {{-0.5f, -0.25f, -0.5f}, {0.5f, -0.25f, -0.5f}, {-0.5f, -0.25f, 0.5f}, {0.5f, -0.25f, 0.5f},
                                  {-0.5f, 0.25f, -0.5f}, {0.5f, 0.25f, -0.5f}, {-0.5f, 0.25f, 0.5f}, {0.5f, 0.25f, 0.5f}};
                     return g;
                 },
                 0.25f},
        RestCase{"CompoundOfChildren",
                 [] {
                     GameObject* g = GameObject::Create("Table");
                     g->transform->SetPosition({0, 2, 0});
                     Box("Top", {0, 0, 0}, {2, 0.2f, 2}, g->transform);
                     // Legs are centred at -0.5 with half height 0.4, so they run from -0.9 up to
                     // -0.1, where the underside of the top begins. The lowest point, -0.9, sets
                     // the resting height of the root.
                     Box("LegA", {-0.9f, -0.5f, 0}, {0.2f, 0.8f, 2}, g->transform);
                     Box("LegB", {0.9f, -0.5f, 0}, {0.2f, 0.8f, 2}, g->transform);
                     return g;
                 },
                 0.9f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, LyingCapsuleRestsOnItsSide) {
    Floor();
    GameObject* g = GameObject::Create("Cap");
    g->transform->SetPosition({0, 2, 0});
    auto* c = g->AddComponent<CapsuleCollider>();
    c->radius = 0.25f;
    c->height = 2.0f;
    // Puts the long axis level, so the resting height is the radius, 0.25, and not half the
    // length.
    c->direction = 0;
    Rigidbody* rb = Body(g);
    // With rotation frozen the capsule can neither roll nor tip, so the height depends on the
    // collider's direction alone.
    rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
    Ticks(*engine, 200);
    EXPECT_NEAR(g->transform->Position().y, 0.25f, 0.02f);
}

// Switching kinematic at run time holds a body still; switching back drops it.
TEST_F(PhysicsTest, KinematicSwitchAtRunTime) {
    // There is no floor here: only the kinematic switch can stop the fall.
    GameObject* g = Box("B", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g);
    Ticks(*engine, 10);
    const float y = g->transform->Position().y;
    EXPECT_LT(y, 5.0f);
    rb->SetKinematic(true);
    Ticks(*engine, 20);
    EXPECT_FLOAT_EQ(g->transform->Position().y, y);
    // The speed gathered in the first 10 ticks must be gone, so the later fall starts from rest.
    EXPECT_EQ(rb->Velocity(), Vector3(0));
    rb->SetKinematic(false);
    Ticks(*engine, 10);
    // Ten ticks are 0.2 s, in which a fall from rest at 9.81 covers about 0.2, twice the required
    // 0.1.
    EXPECT_LT(g->transform->Position().y, y - 0.1f);
}

// A kinematic body follows its transform and shoves dynamic bodies aside.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushes) {
    Floor();
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {0.5f, 1, 2});
    Body(pusher, 1, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    Ticks(*engine, 20);
    // 75 moves of 0.04 carry the pusher 3 units, from -2 to 1, at 2 units/s. One tick per move
    // matters: a single jump of 3 units would put it beyond the crate without pushing. Its front
    // face ends at 1.25, so a crate of half width 0.5 should sit near 1.75; the bound of 1.4
    // leaves slack.
    for (int i = 0; i < 75; ++i) {
        pusher->transform->Translate({0.04f, 0, 0});
        Ticks(*engine, 1);
    }
    EXPECT_NEAR(pusher->transform->Position().x, 1.0f, 1e-4f);
    EXPECT_GT(crate->transform->Position().x, 1.4f);
}

// A crate asleep on a shelf falls once the shelf goes, however it goes, and
// a sleeping crate put in the air falls from there.
struct SupportCase {
    const char* name;
    // Receives both objects because some cases act on the shelf and one on the crate. A plain
    // function pointer is enough as long as the lambdas capture nothing.
    void (*take)(GameObject* shelf, Rigidbody* crate);
};

class SupportTable : public PhysicsTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(SupportTable, SleepingBodyFallsWhenItsSupportGoes) {
    GameObject* shelf = Box("Shelf", {0, 0, 0}, {2, 0.2f, 2});
    // The shelf's top is at 0.1 and the crate's underside at 0.6 - 0.5 = 0.1, so they start in
    // contact and the crate can settle without a drop.
    GameObject* crate = Box("Crate", {0, 0.6f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate);
    Ticks(*engine, 300);
    ASSERT_TRUE(rb->IsSleeping());
    GetParam().take(shelf, rb);
    // Read after the change, so the case that lifts the crate to y = 3 is not measured from its
    // old height on the shelf.
    const float start = crate->transform->Position().y;
    Ticks(*engine, 30);
    EXPECT_LT(crate->transform->Position().y, start - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SupportTable,
    ::testing::Values(
        SupportCase{"ShelfMoved", [](GameObject* shelf, Rigidbody*) { shelf->transform->SetPosition({10, 0, 0}); }},
        SupportCase{"ShelfDestroyed", [](GameObject* shelf, Rigidbody*) { Object::Destroy(shelf); }},
        SupportCase{"ShelfDeactivated", [](GameObject* shelf, Rigidbody*) { shelf->SetActive(false); }},
        SupportCase{"ColliderDisabled",
                    [](GameObject* shelf, Rigidbody*) { shelf->GetComponent<BoxCollider>()->SetEnabled(false); }},
        SupportCase{"CrateTeleportedUp",
                    [](GameObject*, Rigidbody* crate) { crate->SetPosition({5, 3, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A sleeping body resting on another body falls when that body is removed.
TEST_F(PhysicsTest, SleepingBodyFallsWhenTheBodyBelowIsRemoved) {
    Floor();
    GameObject* lower = Box("Lower", {0, 0.5f, 0}, {1, 1, 1});
    Body(lower, 5);
    // Stacked exactly on the lower box, whose top is at y = 1. Once that box is gone the upper one
    // lands with its centre near 0.5, below the limit of 0.8.
    GameObject* upper = Box("Upper", {0, 1.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(upper);
    Ticks(*engine, 300);
    ASSERT_TRUE(rb->IsSleeping());
    Object::Destroy(lower);
    Ticks(*engine, 40);
    EXPECT_LT(upper->transform->Position().y, 0.8f);
}

// Code that moves a dynamic body's transform teleports it, speed kept.
TEST_F(PhysicsTest, VelocityAndTeleport) {
    GameObject* g = Ball("B", {0, 0, 0}, 0.2f);
    // Gravity is off, so x changes only through the set speed and y stays where the teleport puts
    // it.
    Rigidbody* rb = Body(g, 2, false, false);
    rb->SetVelocity({1, 0, 0});
    Ticks(*engine, 50);
    EXPECT_NEAR(g->transform->Position().x, 1.0f, 1e-3f);
    g->transform->SetPosition({0, 3, 0});
    Ticks(*engine, 50);
    // 50 ticks at 1 unit/s cover 1 unit again from the new x = 0; a teleport that cleared the
    // speed would leave x at 0.
    EXPECT_NEAR(g->transform->Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(g->transform->Position().y, 3.0f, 1e-4f);
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);  // 2 kg: +2 m/s
    // No tick runs in between, so the impulse must show in the velocity at once.
    EXPECT_NEAR(rb->Velocity().z, 2.0f, 1e-4f);
}

// Drag slows a body the way a per-step 1 / (1 + drag × step) factor does.
TEST_F(PhysicsTest, DragSlowsABody) {
    GameObject* g = Ball("B", {0, 0, 0}, 0.2f);
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->drag = 2.0f;
    rb->SetVelocity({10, 0, 0});
    Ticks(*engine, 50);
    // Each 0.02 s step multiplies the speed by 1 / (1 + 2 x 0.02) = 1 / 1.04; after 50 steps 10
    // has shrunk to about 1.41.
    EXPECT_NEAR(rb->Velocity().x, 10.0f * std::pow(1.0f / 1.04f, 50.0f), 0.05f);
}

// A hull with too few points is reported with its object, and the world goes on.
TEST_F(PhysicsTest, HullWithTooFewPointsIsReported) {
    Floor();
    GameObject* g = GameObject::Create("Flat");
    g->transform->SetPosition({0, 1, 0});
    g->AddComponent<MeshCollider>()->points = {{0, 0, 0}, {1, 0, 0}};
    // Stands 3 units to the side of the faulty hull, so its landing shows that the rest of the
    // world still steps.
    GameObject* box = Box("B", {3, 2, 0}, {1, 1, 1});
    Body(box);
    Ticks(*engine, 100);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "MeshCollider on 'Flat' needs at least 4 points, it has 2"));
    EXPECT_NEAR(box->transform->Position().y, 0.5f, 0.03f);
}

// Bounciness and friction meet as the mean of the two surfaces.
TEST_F(PhysicsTest, BouncyBallBouncesOnAPlainFloor) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 2, 0}, 0.2f);
    ball->GetComponent<Collider>()->bounciness = 1.0f;
    Body(ball);
    // Starts above any height the ball can reach, so the first sample replaces it.
    float lowest = 10, highestAfter = 0;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Ticks(*engine, 1);
        const float y = ball->transform->Position().y;
        lowest = std::min(lowest, y);
        // The centre is at 0.2 when the ball touches the floor. Having been below 0.25 and then
        // risen by more than 0.01 marks the rebound; counting peaks earlier would record the drop
        // height of 2. The expected peak is 0.2 + 1.8 x 0.25 = 0.65.
        if (lowest < 0.25f && y > lowest + 0.01f) bounced = true;
        if (bounced) highestAfter = std::max(highestAfter, y);
    }
    // Combined bounciness 0.5: half the impact speed, about a quarter of the drop height.
    EXPECT_NEAR(highestAfter, 0.2f + 1.8f * 0.25f, 0.1f);
}

// Settings written straight into the fields reach the world at the next step,
// whichever field it is and however often it changes.
TEST_F(PhysicsTest, SettingsWrittenAtAnyTimeTakeEffectAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody*)> change;
        std::function<bool(Vector3 moved, Vector3 velocity)> took;  // over the five ticks after the change
    };
    const Case cases[] = {
        {"gravity on", [](Rigidbody* rb) { rb->useGravity = true; }, [](Vector3, Vector3 v) { return v.y < -0.5f; }},
        {"drag", [](Rigidbody* rb) { rb->drag = 2; }, [](Vector3, Vector3 v) { return std::fabs(v.x - 10 * std::pow(1 / 1.04f, 5.0f)) < 0.05f; }},
        {"y frozen, then gravity", [](Rigidbody* rb) { rb->freezePositionY = true; rb->useGravity = true; },
         [](Vector3 d, Vector3) { return std::fabs(d.y) < 1e-4f; }},
        {"kinematic by its field", [](Rigidbody* rb) { rb->isKinematic = true; }, [](Vector3 d, Vector3) { return glm::length(d) < 1e-4f; }},
        {"heavier, then gravity", [](Rigidbody* rb) { rb->mass = 5; rb->useGravity = true; }, [](Vector3, Vector3 v) { return v.y < -0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameObject* g = Ball("B", {0, 5, 0}, 0.2f);
        Rigidbody* rb = g->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity({10, 0, 0});
        Ticks(*engine, 5);
        c.change(rb);
        const Vector3 from = g->transform->Position();
        Ticks(*engine, 5);
        EXPECT_TRUE(c.took(g->transform->Position() - from, rb->Velocity()));
    }
}

// A setting taken in while the body is rebuilt, then written back to what
// it was before, is taken back at the next step.
TEST_F(PhysicsTest, ASettingWrittenBackAfterARebuildIsTakenBack) {
    GameObject* g = Ball("B", {0, 5, 0}, 0.2f);
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({10, 0, 0});
    Ticks(*engine, 5);
    rb->drag = 2;
    Box("Part", {0, 0.3f, 0}, {0.1f, 0.1f, 0.1f}, g->transform);  // the body is built anew with drag
    Ticks(*engine, 1);
    rb->drag = 0;
    const float speed = rb->Velocity().x;
    Ticks(*engine, 5);
    EXPECT_NEAR(rb->Velocity().x, speed, 1e-3f);
}

/*
 * Exercises a two-finger claw that picks toys and balls off a floor, checking when a grip holds,
 * slips, tears or lets go. A test resets the world, places a body, builds the claw above it, then
 * closes and moves it tick by tick. Outcomes are read from body positions and, in two tests, from
 * the world's list of gripped bodies.
 */
#include <cmath>

#include "PhysicsFixtures.h"
#include "engine/core/Random.h"
#include "engine/physics/GripFinger.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

// Upright fingers touch a ball of radius 0.2 centred between them.
struct Claw : TwoFingerClaw {
    // Each finger is 0.08 thick, so a spread of 0.24 puts the inner faces of upright fingers at
    // 0.24 - 0.04 = 0.2 from the middle.
    explicit Claw(Vector3 at) : TwoFingerClaw(at, 0.24f, 25.0f, 20.0f) {}
    void Close(Engine& e, float to, float seconds = 0.3f) { TwoFingerClaw::Close(e, to, seconds); }
};

GameObject* Toy(Vector3 at, float yawDegrees, float mass = 1) {
    GameObject* t = Box("Toy", at, {0.36f, 0.36f, 0.36f});
    t->transform->SetRotation(math::Euler(0, yawDegrees, 0));
    Body(t, mass);
    return t;
}

// One catch at the crane's speeds: close, wait, lift 1.5 units at 1 unit/s,
// carry 2 units sideways at 1.5 units/s. True when the toy is still in the claw.
bool Catch(Engine& e, Claw& claw, GameObject* toy, float closure) {
    claw.Close(e, closure);
    Ticks(e, 25);
    claw.Move(e, {0, 1, 0}, 1.5f);
    claw.Move(e, {1.5f, 0, 0}, 2.0f / 1.5f);
    Ticks(e, 10);
    // The distance is taken from the hinge point, not the tips: a toy resting at 0.18 under a head
    // at 0.7 starts 0.52 away, so one left on the floor ends far outside 0.6.
    return glm::length(toy->transform->Position() - claw.head->transform->Position()) < 0.6f;
}

class GripTest : public PhysicsTest {
protected:
    void Reset(uint64_t seed) {
        Restart();
        // Seeding comes before the caller draws offsets and yaw, so a seed fixes the start pose.
        Random::InitState(seed);
        Floor();
    }
};

}  // namespace

TEST_F(GripTest, ClosedClawLiftsAndCarriesAToyInMostSeeds) {
    int held = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Reset(seed);
        GameObject* toy = Toy({Random::Range(-0.03f, 0.03f), 0.18f, Random::Range(-0.03f, 0.03f)}, Random::Range(0.0f, 360.0f));
        Ticks(*engine, 30);
        Claw claw({0, 0.7f, 0});
        if (Catch(*engine, claw, toy, 1.0f)) ++held;
    }
    EXPECT_GE(held, 8);
}

TEST_F(GripTest, OpenClawLiftsNothing) {
    Reset(1);
    GameObject* toy = Toy({0, 0.18f, 0}, 30);
    Ticks(*engine, 30);
    Claw claw({0, 0.7f, 0});
    EXPECT_FALSE(Catch(*engine, claw, toy, 0.0f));
    EXPECT_LT(toy->transform->Position().y, 0.25f);
}

TEST_F(GripTest, ClawClosingOnNothingHoldsNothing) {
    Reset(1);
    GameObject* toy = Toy({3, 0.18f, 0}, 0);
    Claw claw({0, 0.7f, 0});
    claw.Close(*engine, 1.0f);
    Ticks(*engine, 10);
    EXPECT_TRUE(engine->System<PhysicsWorld>().GrippedBodies("claw").empty());
    claw.Move(*engine, {0, 1, 0}, 1.0f);
    EXPECT_NEAR(toy->transform->Position().y, 0.18f, 0.01f);
}

// A partly closed claw that only touches a ball holds it a moment, then slips.
TEST_F(GripTest, WeakGripHoldsAMomentThenSlips) {
    Reset(1);
    GameObject* ball = Ball("Ball", {0, 0.2f, 0}, 0.2f);
    Body(ball);
    Ticks(*engine, 30);
    Claw claw({0, 0.5f, 0});
    // Closing turns 45 degrees in all, from 25 out to 20 in, so 25/45 of the way gives 25 - 45 *
    // 25/45 = 0 degrees.
    const float weak = 25.0f / 45.0f;  // fingers upright
    claw.Close(*engine, weak);
    ASSERT_EQ(engine->System<PhysicsWorld>().GrippedBodies("claw").size(), 1u);
    claw.Move(*engine, {0, 1, 0}, 0.3f);
    // The head has risen 0.3, which would bring a firmly held ball to about 0.5; 0.4 leaves room
    // for some slip.
    EXPECT_GT(ball->transform->Position().y, 0.4f);
    claw.Move(*engine, {0, 1, 0}, 1.2f);
    Ticks(*engine, 50);
    EXPECT_LT(ball->transform->Position().y, 0.25f);
    EXPECT_TRUE(engine->System<PhysicsWorld>().GrippedBodies("claw").empty());
}

TEST_F(GripTest, WeakGripLosesMostToys) {
    int lost = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Reset(seed);
        // The x range is tighter because the fingers close along x and barely touch the ball; z
        // runs along their 0.3 width.
        GameObject* ball = Ball("Ball", {Random::Range(-0.01f, 0.01f), 0.2f, Random::Range(-0.03f, 0.03f)}, 0.2f);
        Body(ball);
        Ticks(*engine, 30);
        Claw claw({0, 0.5f, 0});
        if (!Catch(*engine, claw, ball, 25.0f / 45.0f)) ++lost;
    }
    EXPECT_GE(lost, 8);
}

// The load tears a grip that is too weak for it.
TEST_F(GripTest, HeavyToyTearsTheGrip) {
    Reset(1);
    GameObject* toy = Toy({0, 0.18f, 0}, 0, 20.0f);
    Ticks(*engine, 30);
    Claw claw({0, 0.7f, 0});
    EXPECT_FALSE(Catch(*engine, claw, toy, 1.0f));
}

// Opening the claw drops what it holds.
TEST_F(GripTest, OpeningDropsTheToy) {
    Reset(1);
    GameObject* toy = Toy({0, 0.18f, 0}, 10);
    Ticks(*engine, 30);
    Claw claw({0, 0.7f, 0});
    // Without a proven catch, the height check below would also pass for a toy that never left the
    // floor.
    ASSERT_TRUE(Catch(*engine, claw, toy, 1.0f));
    claw.Pose(0.0f);
    Ticks(*engine, 100);
    EXPECT_LT(toy->transform->Position().y, 0.25f);
}

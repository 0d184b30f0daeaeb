/*
 * Checks how the joystick steers the crane's holder, how the holder is kept within its limits,
 * when a catch is refused, and how spheres in the claw's trigger are counted. Most tests set the
 * stick or place the holder directly, run some physics ticks and compare positions. `canMove`
 * links the parts: a running catch sets it to false, which shuts out the stick and a second catch,
 * but not the clamp.
 */
#include "CraneFixture.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;
using testing_support::CraneTest;

namespace {

constexpr float tickMove = 2.0f * 0.02f;  // clawHolderSpeed x fixed step

class ClawSteeringTest : public CraneTest {};

TEST_F(ClawSteeringTest, JoystickMovesTheHolderInItsOwnAxesAndCentredItStays) {
    StartGame(0);
    MakeCrane();
    engine->RunSeconds(0.5);
    EXPECT_NEAR(holder->transform->Position().x, 0.0f, 1e-5);
    EXPECT_NEAR(holder->transform->Position().z, 2.0f, 1e-5);
    stick->SetAxes(0.5f, -0.5f);
    // The holder covers 0.5 * 0.04 in a tick, so 50 ticks move it 1 unit along each axis: x from 0
    // to 1, z from 2 to 1.
    engine->RunSeconds(1.0);  // 50 physics ticks
    EXPECT_NEAR(holder->transform->Position().x, 0.5f * 2.0f, 1e-3);
    EXPECT_NEAR(holder->transform->Position().z, 2.0f - 0.5f * 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(holder->transform->Position().y, 5.0f);
}

// Where the holder is created and where the first tick must leave it. Its y is expected unchanged,
// as only x and z have limits.
struct ClampCase {
    Vector3 start;
    Vector3 expected;
};

class ClawClampTest : public CraneTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClawClampTest, AHolderOutsideIsPulledOntoTheNearestLimitAtTheFirstTick) {
    StartGame(0);
    MakeCrane(GetParam().start);
    engine->Frame();  // one physics tick
    const Vector3 p = holder->transform->Position();
    EXPECT_NEAR(p.x, GetParam().expected.x, 1e-5);
    EXPECT_NEAR(p.y, GetParam().expected.y, 1e-5);
    EXPECT_NEAR(p.z, GetParam().expected.z, 1e-5);
}

// Limits: x -1.7..1.7 (head size 0.3), z -2.87..2.87 (head size 0.13).
INSTANTIATE_TEST_SUITE_P(Corners, ClawClampTest,
                         ::testing::Values(ClampCase{{-5, 5, 9}, {-1.7f, 5, 2.87f}}, ClampCase{{4, 7, -4}, {1.7f, 7, -2.87f}},
                                           ClampCase{{1, 5, 1}, {1, 5, 1}}));

TEST_F(ClawSteeringTest, HeldAgainstALimitTheHolderStaysOnItWithinOneTick) {
    StartGame(0);
    MakeCrane();
    stick->SetAxes(1, 1);
    // Unhindered, the stick would carry the holder 6 units in 3 s. A tick may leave it up to one
    // move past the limit, hence the slack of `tickMove`.
    engine->RunSeconds(3.0);
    const Vector3 p = holder->transform->Position();
    EXPECT_GE(p.x, 1.7f - 1e-5f);
    EXPECT_LE(p.x, 1.7f + tickMove + 1e-5f);
    EXPECT_GE(p.z, 2.87f - 1e-5f);
    EXPECT_LE(p.z, 2.87f + tickMove + 1e-5f);
}

TEST_F(ClawSteeringTest, DuringACatchTheJoystickIsIgnoredButTheClampStillActs) {
    StartGame(0);
    MakeCrane();
    claw->CatchToy();
    ASSERT_FALSE(claw->canMove);
    stick->SetAxes(1, 0);
    engine->RunSeconds(0.5);
    EXPECT_NEAR(holder->transform->Position().x, 0.0f, 1e-5);
    // The stick is still pushed here, yet the holder lands on 1.7 without an extra move, so the
    // clamp works while steering is off.
    holder->transform->SetPosition({9, 5, 2});
    engine->Frame();
    EXPECT_NEAR(holder->transform->Position().x, 1.7f, 1e-5);
}

TEST_F(ClawSteeringTest, ACatchIsRefusedWhileOneRunsOrOnTheNearSideOfTheToyLine) {
    StartGame(0);  // 3 moves
    MakeLevel();
    MakeCrane();
    claw->CatchToy();
    // The second call comes while the first catch runs, so it uses up no move: 3 becomes 2, not 1.
    claw->CatchToy();
    EXPECT_EQ(level->moveAmount, 2);
    // The empty cycle needs about 4 s: 1 down, 2 waiting, 1 up. The assertion makes sure that the
    // refusals below are not due to a catch still running.
    engine->RunSeconds(8.0);
    ASSERT_TRUE(claw->canMove);
    // Both depths are refused, z 0 included, whereas the catch from z 2 was accepted. `canMove`
    // stays true and no move is spent.
    for (float z : {0.0f, -1.0f}) {
        holder->transform->SetPosition({0, 5, z});
        engine->Frame();  // the rope brings the head below the holder
        claw->CatchToy();
        EXPECT_TRUE(claw->canMove) << z;
    }
    EXPECT_EQ(level->moveAmount, 2);
}

TEST_F(ClawSteeringTest, WithoutALevelControllerACatchStillRuns) {
    StartGame(0);
    MakeCrane();
    claw->CatchToy();
    EXPECT_FALSE(claw->canMove);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ClawSteeringTest, OpenAndCloseOnlySetTheAnimatorFlag) {
    StartGame(0);
    MakeCrane();
    const float length = rope->RestLength();
    claw->CloseClaw();
    EXPECT_FALSE(ClawOpen());
    claw->OpenClaw();
    EXPECT_TRUE(ClawOpen());
    engine->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rope->RestLength(), length);
    EXPECT_TRUE(claw->canMove);
    EXPECT_NEAR(holder->transform->Position().z, 2.0f, 1e-5);
}

TEST_F(ClawSteeringTest, OnlySphereTaggedCollidersAreCounted) {
    StartGame(0);
    MakeCrane();
    auto collider = [](const char* tag) {
        GameObject* g = GameObject::Create(tag);
        g->tag = tag;
        return g->AddComponent<BoxCollider>();
    };
    Collider* a = collider("Sphere");
    Collider* b = collider("Sphere");
    Collider* toy = collider("Toy");
    // The handlers are called directly, without physics. Two spheres in and one out leave 1; if
    // only one of the two handlers looked at the tag, the toy would make it 2 or 0.
    claw->OnTriggerEnter(a);
    claw->OnTriggerEnter(b);
    claw->OnTriggerEnter(toy);
    claw->OnTriggerExit(a);
    claw->OnTriggerExit(toy);
    EXPECT_EQ(claw->sphereCount, 1);
}

TEST_F(ClawSteeringTest, SpheresInsideTheClawsTriggerAreCountedByThePhysics) {
    StartGame(0);
    MakeCrane();
    for (int i = 0; i < 2; ++i) {
        GameObject* s = GameObject::Create("Sphere");
        s->tag = "Sphere";
        s->transform->SetPosition(head->transform->Position() + Vector3(0.1f * i, 0, 0));
        s->AddComponent<SphereCollider>()->radius = 0.1f;
    }
    engine->RunFrames(3);
    EXPECT_EQ(claw->sphereCount, 2);
    // The new place is within the holder's limits, so the clamp leaves it alone. The head follows
    // on the rope while the spheres stay behind, and the physics reports their exits.
    holder->transform->SetPosition({1.5f, 5, -2});
    engine->RunFrames(3);
    EXPECT_EQ(claw->sphereCount, 0);
}

}  // namespace

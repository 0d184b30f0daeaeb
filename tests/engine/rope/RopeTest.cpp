#include <algorithm>
#include <cmath>

#include "../physics/PhysicsFixtures.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"

using namespace engine;
using namespace physics_fixtures;

namespace {

class RopeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        holder = GameObject::Create("Holder");
        holder->transform->SetPosition({0, 5, 0});
        head = Ball("Head", {0, 4.5f, 0}, 0.2f);
        Rigidbody* rb = Body(head);
        rb->drag = 1.0f;
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        rope = holder->AddComponent<Rope>();
        rope->restLength = 2.0f;
        rope->end = head->transform;
        cursor = holder->AddComponent<RopeCursor>();
        cursor->rope = rope;
    }
    // Runs frames and returns the largest stretch seen, as a fraction of the rest length.
    float RunWatchingStretch(int ticks) {
        float worst = 0;
        for (int i = 0; i < ticks; ++i) {
            Ticks(*engine, 1);
            worst = std::max(worst, rope->CurrentLength() / rope->RestLength() - 1.0f);
        }
        return worst;
    }
    GameObject* holder = nullptr;
    GameObject* head = nullptr;
    Rope* rope = nullptr;
    RopeCursor* cursor = nullptr;
};

}  // namespace

TEST_F(RopeTest, EndHangsAtTheRestLength) {
    EXPECT_LT(RunWatchingStretch(150), 0.03f);
    EXPECT_NEAR(head->transform->Position().y, 3.0f, 0.03f);
    EXPECT_NEAR(head->transform->Position().x, 0.0f, 1e-3f);
}

struct LengthCase {
    float delta;
    float expected;  // rest length after the change
};

class RopeLengthTable : public RopeTest, public ::testing::WithParamInterface<LengthCase> {};

// The end follows every length the cursor sets, and the rope never goes below its minimum.
TEST_P(RopeLengthTable, LengthFollowsTheCursor) {
    RunWatchingStretch(100);
    cursor->ChangeLength(GetParam().delta);
    EXPECT_FLOAT_EQ(rope->RestLength(), GetParam().expected);
    EXPECT_FLOAT_EQ(cursor->RestLength(), GetParam().expected);
    EXPECT_LT(RunWatchingStretch(200), 0.03f);
    EXPECT_NEAR(head->transform->Position().y, 5.0f - GetParam().expected, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Deltas, RopeLengthTable,
                         ::testing::Values(LengthCase{1.0f, 3.0f}, LengthCase{-1.5f, 0.5f}, LengthCase{-5.0f, 0.05f}));

// Lengthening and shortening a frame's time step at a time, as the crane
// does, the end goes along without ever stretching the rope.
TEST_F(RopeTest, GradualChangeCarriesTheEnd) {
    RunWatchingStretch(100);
    float worst = 0;
    for (int i = 0; i < 50; ++i) {
        cursor->ChangeLength(0.02f);
        worst = std::max(worst, RunWatchingStretch(1));
    }
    for (int i = 0; i < 100; ++i) {
        cursor->ChangeLength(-0.02f);
        worst = std::max(worst, RunWatchingStretch(1));
    }
    EXPECT_LT(worst, 0.03f);
    EXPECT_NEAR(head->transform->Position().y, 4.0f, 0.05f);
}

// Moving the holder swings the end a little behind it; then it settles below.
TEST_F(RopeTest, HolderMoveSwingsTheEndWhichSettles) {
    RunWatchingStretch(100);
    float lag = 0;
    for (int i = 0; i < 25; ++i) {
        holder->transform->Translate({0.04f, 0, 0}, Space::World);
        Ticks(*engine, 1);
        lag = std::max(lag, holder->transform->Position().x - head->transform->Position().x);
    }
    EXPECT_GT(lag, 0.05f);
    EXPECT_LT(lag, 1.0f);
    EXPECT_LT(RunWatchingStretch(400), 0.03f);
    EXPECT_NEAR(head->transform->Position().x, 1.0f, 0.02f);
    EXPECT_NEAR(head->transform->Position().y, 3.0f, 0.03f);
}

TEST_F(RopeTest, CordRunsFromTopToEnd) {
    rope->segmentCount = 6;
    RunWatchingStretch(50);
    const auto& pts = rope->Points();
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_EQ(pts.front(), holder->transform->Position());
    EXPECT_EQ(pts.back(), head->transform->Position());
    for (size_t i = 0; i + 1 < pts.size(); ++i) EXPECT_LE(glm::length(pts[i + 1] - pts[i]), 2.0f / 6 * 1.02f);
}

// An end without a dynamic body hangs straight below at the rest length.
TEST_F(PhysicsTest, EndWithoutBodyHangsStraightBelow) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform->SetPosition({1, 4, 2});
    GameObject* weight = GameObject::Create("Weight");
    auto* rope = holder->AddComponent<Rope>();
    rope->restLength = 1.5f;
    rope->end = weight->transform;
    Ticks(*engine, 2);
    EXPECT_NEAR(glm::length(weight->transform->Position() - Vector3(1, 2.5f, 2)), 0.0f, 1e-5f);
}

#include "MachineFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/clawmachine/PrizeCatcherDetector_ClawMachine.h"
#include "game/clawmachine/WallSensor_ClawMachine.h"

using namespace machine_fixture;

namespace {

class DropCycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m = std::make_unique<Machine>();
        engine->Frame();
    }
    // Runs one drop to its end; true when the weak grip played during it.
    bool DropOnce() {
        Manager_ClawMovement& mg = *m->manager;
        mg.UI_DropClawButton();
        bool weak = false;
        const int before = mg.finishedDrops;
        while (mg.finishedDrops == before) {
            engine->Frame();
            weak = weak || m->Playing("Claw_Open_Weak");
        }
        return weak;
    }
    std::unique_ptr<Machine> m;
};

struct FailCase {
    int failRate;
    int minWeak, maxWeak;  // of 45 drops
};

class FailRateTable : public DropCycleTest, public ::testing::WithParamInterface<FailCase> {};

// Weak grips happen failRate times in nine: never for 0, always for 9 and 10.
TEST_P(FailRateTable, WeakGripsPerDrops) {
    Random::InitState(2024);
    m->manager->failRate = GetParam().failRate;
    int weak = 0;
    for (int i = 0; i < 45; ++i) weak += DropOnce() ? 1 : 0;
    EXPECT_GE(weak, GetParam().minWeak);
    EXPECT_LE(weak, GetParam().maxWeak);
}

INSTANTIATE_TEST_SUITE_P(Rates, FailRateTable,
                         ::testing::Values(FailCase{0, 0, 0}, FailCase{3, 9, 22}, FailCase{9, 45, 45}, FailCase{10, 45, 45}),
                         [](const auto& info) { return "FailRate" + std::to_string(info.param.failRate); });

// A firm grab closes the claw at the bottom: the open clip runs backwards.
TEST_F(DropCycleTest, FirmGrabClosesAtTheBottomThenRises) {
    Manager_ClawMovement& mg = *m->manager;
    mg.UI_DropClawButton();
    engine->RunSeconds(0.6);
    EXPECT_LT(m->holder->Position().y, mg.LimitY);
    EXPECT_NEAR(m->FingerAngle(), -30, 1);  // open on the way down
    engine->RunSeconds(1.5);
    EXPECT_NEAR(m->FingerAngle(), 0, 1);  // closed before rising
    RunUntilCycleEnds(*engine, mg);
    EXPECT_GT(m->holder->Position().y, Machine::HomeY);
    EXPECT_LT(m->holder->Position().y, Machine::HomeY + mg.dropSpeed * 0.02f + 1e-3f);
    EXPECT_FALSE(mg.stopMovement);
}

// A holder that starts below LimitY skips the descent and still grabs and rises.
TEST_F(DropCycleTest, HolderBelowTheLimitSkipsTheDescent) {
    Manager_ClawMovement& mg = *m->manager;
    mg.LimitY = 5;
    mg.UI_DropClawButton();
    engine->RunSeconds(0.5);
    EXPECT_NEAR(m->holder->Position().y, Machine::HomeY, 0.05f);
    RunUntilCycleEnds(*engine, mg);
    EXPECT_NEAR(m->FingerAngle(), 0, 1);
    EXPECT_GT(m->holder->Position().y, Machine::HomeY);
}

// The wall sensor touching an inner wall ends the descent at once: no grab,
// the claw rises open, closes 0.15 s after the top, no return home.
TEST_F(DropCycleTest, WallSensorStopsTheDescent) {
    Manager_ClawMovement& mg = *m->manager;
    mg.shouldReturnHomeAutomatically = true;
    mg.LimitY = 1.0f;
    m->holder->SetPosition({0.4f, Machine::HomeY, 0.2f});
    GameObject* sensor = GameObject::Create("Sensor", m->head);
    sensor->tag = "WallSensor";
    sensor->AddComponent<BoxCollider>()->isTrigger = true;
    sensor->GetComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    sensor->AddComponent<clawmachine::WallSensor_ClawMachine>()->managerClawMovement = m->manager;
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = "InsideWall";
    wall->transform->SetPosition({0.4f, 1.5f, 0.2f});
    wall->AddComponent<BoxCollider>()->size = {1, 1, 1};  // top at y 2.0

    mg.UI_DropClawButton();
    while (!mg.stopMovement && engine->GetTime().time < 10) engine->Frame();
    const float stoppedAt = m->holder->Position().y;
    // The head hangs 0.5 below the holder and its sensor reaches 0.1 lower: it stops at the wall's top.
    EXPECT_NEAR(stoppedAt, 2.0f + 0.6f, 0.06f);
    engine->RunSeconds(0.9);  // the claw waits a second at the bottom, open
    EXPECT_LT(m->FingerAngle(), -25);
    EXPECT_LE(m->holder->Position().y, stoppedAt + 1e-4f);
    RunUntilCycleEnds(*engine, mg);
    EXPECT_GT(m->holder->Position().y, Machine::HomeY);
    EXPECT_LT(m->FingerAngle(), -25);  // it rose open; closing starts only now
    engine->RunSeconds(0.8);
    EXPECT_NEAR(m->FingerAngle(), 0, 1);
    EXPECT_NEAR(m->holder->Position().x, 0.4f, 1e-4);  // no return home
    EXPECT_FALSE(mg.stopMovement);
    EXPECT_TRUE(mg.canMove);
}

// Without the return the claw stays over the drop point, closed, and the
// joystick keeps its tilt.
TEST_F(DropCycleTest, NoReturnLeavesTheClawWhereItRose) {
    Manager_ClawMovement& mg = *m->manager;
    mg.UI_MoveClawRight();
    engine->RunSeconds(0.3);
    mg.UI_MoveClawRight_Off();
    const Quaternion tilt = m->stick->Rotation();
    const float x = m->holder->Position().x;
    mg.UI_DropClawButton();
    RunUntilCycleEnds(*engine, mg);
    EXPECT_FLOAT_EQ(m->holder->Position().x, x);
    EXPECT_NEAR(m->FingerAngle(), 0, 1);
    EXPECT_GT(std::abs(glm::dot(tilt, m->stick->Rotation())), 0.99999f);
    EXPECT_LT(std::abs(glm::dot(Quaternion(1, 0, 0, 0), m->stick->Rotation())), 0.99999f);
}

// The automatic return glides home, opens there for 1.55 s and closes; the
// joystick stands nearly upright. Its pace does not depend on the frame rate.
TEST_F(DropCycleTest, ReturnHomeAtAnyFrameRate) {
    double arrivals[2] = {0, 0};
    const double steps[2] = {1.0 / 30.0, 1.0 / 144.0};
    for (int run = 0; run < 2; ++run) {
        Restart();
        m = std::make_unique<Machine>();
        engine->Frame(steps[run]);
        Manager_ClawMovement& mg = *m->manager;
        mg.shouldReturnHomeAutomatically = true;
        mg.propJoystickSpeed = 20;
        mg.UI_MoveClawRight();
        mg.UI_MoveClawUp();
        while (m->holder->Position().x < 0.6f) engine->Frame(steps[run]);
        mg.UI_MoveClawRight_Off();
        mg.UI_MoveClawUp_Off();
        mg.UI_DropClawButton();
        bool openedAtHome = false;
        while (glm::distance(m->holder->Position(), mg.clawHomePosition) > 0) engine->Frame(steps[run]);
        arrivals[run] = engine->GetTime().time - mg.startTime;
        while (mg.finishedDrops == 0) {
            engine->Frame(steps[run]);
            openedAtHome = openedAtHome || m->FingerAngle() < -25;
        }
        EXPECT_TRUE(openedAtHome);
        engine->RunSeconds(0.8);
        EXPECT_NEAR(m->FingerAngle(), 0, 1);
        EXPECT_EQ(m->holder->Position(), mg.clawHomePosition);
        EXPECT_LT(glm::distance(m->motor->Position(), mg.topMainMotorHomePosition), 0.02f);
        EXPECT_LT(glm::distance(m->rail->Position(), mg.overHeadMotorRailSystemHomePosition), 0.02f);
        EXPECT_GT(std::abs(glm::dot(Quaternion(1, 0, 0, 0), m->stick->Rotation())), 0.9999f);
    }
    // The glide takes over two seconds; a per-frame share would make 30 Hz about
    // half as slow again as 144 Hz, while here they differ by a few frames at most.
    EXPECT_GT(arrivals[0], 2.0);
    EXPECT_NEAR(arrivals[0], arrivals[1], 0.1);
}

// The share per frame matches the 60 Hz pace: two 1/120 s frames cover what one 1/60 s frame does.
TEST(ReturnStep, SharePerFrameComposes) {
    for (float c : {0.0f, 0.01f, 0.3f, 0.99f}) {
        const float one = Manager_ClawMovement::ReturnStepShare(c, 1.0f / 60.0f);
        const float half = Manager_ClawMovement::ReturnStepShare(c, 1.0f / 120.0f);
        EXPECT_NEAR(one, c, 1e-5f);
        EXPECT_NEAR(1 - (1 - half) * (1 - half), one, 1e-5f);
    }
    EXPECT_EQ(Manager_ClawMovement::ReturnStepShare(1.5f, 0.001f), 1.0f);
}

// Above the chute the drop request opens the claw for a moment and takes no
// coin; the detector follows the claw's sensor in and out of its volume.
TEST_F(DropCycleTest, DropAboveTheChuteOpensAndCostsNothing) {
    Manager_ClawMovement& mg = *m->manager;
    mg.freePlay = false;
    GameObject* sensor = GameObject::Create("Sensor", m->head);
    sensor->tag = "WallSensor";
    sensor->AddComponent<BoxCollider>()->isTrigger = true;
    sensor->GetComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    GameObject* zone = GameObject::Create("Detector");
    zone->transform->SetPosition({0, 2.5f, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {0.5f, 1, 0.5f};
    auto* detector = zone->AddComponent<clawmachine::PrizeCatcherDetector_ClawMachine>();
    mg.prizeCatcherDetector = detector;
    engine->RunSeconds(0.1);
    ASSERT_TRUE(detector->isClawAbovePrizeCatcher);

    mg.UI_DropClawButton();
    EXPECT_EQ(mg.playerCoins, 10);
    EXPECT_TRUE(mg.canMove);
    EXPECT_TRUE(mg.isDroppingBall);
    engine->RunSeconds(0.45);
    EXPECT_LT(m->FingerAngle(), -15);
    EXPECT_NEAR(m->holder->Position().y, Machine::HomeY, 1e-4);
    engine->RunSeconds(0.7);
    EXPECT_FALSE(mg.isDroppingBall);
    EXPECT_NEAR(m->FingerAngle(), 0, 1);

    mg.UI_MoveClawRight();
    engine->RunSeconds(1.0);
    EXPECT_FALSE(detector->isClawAbovePrizeCatcher);
    mg.UI_MoveClawRight_Off();
    mg.UI_DropClawButton();
    EXPECT_EQ(mg.playerCoins, 9);
    EXPECT_FALSE(mg.canMove);
}

// A second open request while one runs is ignored.
TEST_F(DropCycleTest, OpenRequestsDoNotOverlap) {
    Manager_ClawMovement& mg = *m->manager;
    mg.UI_OpenClawButton();
    engine->RunSeconds(0.3);
    mg.UI_OpenClawButton();
    engine->RunSeconds(0.35);  // 0.65 s after the first: it has closed and ended
    EXPECT_FALSE(mg.isDroppingBall);
    engine->RunSeconds(0.6);
    EXPECT_NEAR(m->FingerAngle(), 0, 1);
}

}  // namespace

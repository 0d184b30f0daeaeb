#include "MachineFixture.h"
#include "engine/input/Input.h"
#include "game/clawmachine/HoldButton_ClawMachine.h"

using namespace machine_fixture;

namespace {

class ManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m = std::make_unique<Machine>();
        engine->Frame();  // Start
    }
    std::unique_ptr<Machine> m;
};

struct CoinCase {
    const char* name;
    bool freePlay;
};

class CoinTable : public ManagerTest, public ::testing::WithParamInterface<CoinCase> {};

// With one coin: the drop takes it (unless free play), the next request shows
// the panel and starts nothing, further requests change nothing, and the
// panel's button grants 10 and hides it.
TEST_P(CoinTable, OneCoinThenThePanel) {
    Manager_ClawMovement& mg = *m->manager;
    mg.freePlay = GetParam().freePlay;
    mg.playerCoins = 1;
    mg.UI_DropClawButton();
    EXPECT_FALSE(mg.canMove);
    EXPECT_EQ(mg.playerCoins, mg.freePlay ? 1 : 0);
    RunUntilCycleEnds(*engine, mg);
    ASSERT_TRUE(mg.canMove);

    for (int i = 0; i < 3; ++i) {
        mg.UI_DropClawButton();
        engine->Frame();
    }
    if (mg.freePlay) {
        EXPECT_FALSE(m->popup->ActiveSelf());
        EXPECT_FALSE(mg.canMove);  // the first of them started a drop
        EXPECT_EQ(mg.playerCoins, 1);
        return;
    }
    EXPECT_TRUE(m->popup->ActiveSelf());
    EXPECT_TRUE(mg.canMove);
    EXPECT_EQ(mg.playerCoins, 0);
    EXPECT_NEAR(m->holder->Position().y, Machine::HomeY, 0.05f);  // nothing descended
    mg.UI_OutOfCoinsPopup_PurchaseMore();
    EXPECT_EQ(mg.playerCoins, 10);
    EXPECT_FALSE(m->popup->ActiveSelf());
    engine->Frame();
    EXPECT_EQ(m->label->text, "10");
}

INSTANTIATE_TEST_SUITE_P(Modes, CoinTable, ::testing::Values(CoinCase{"FreePlay", true}, CoinCase{"Paid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The buttons are ignored during a drop cycle, as the keys are.
TEST_F(ManagerTest, ButtonsAreIgnoredWhileADropRuns) {
    Manager_ClawMovement& mg = *m->manager;
    mg.freePlay = false;
    mg.UI_DropClawButton();
    engine->Frame();
    mg.UI_DropClawButton();
    mg.UI_OpenClawButton();
    EXPECT_EQ(mg.playerCoins, 9);
    EXPECT_FALSE(mg.isDroppingBall);
}

// P held over many ticks starts one drop: the cycle clears canMove at once.
TEST_F(ManagerTest, HeldDropKeyStartsOneCycle) {
    Manager_ClawMovement& mg = *m->manager;
    mg.freePlay = false;
    Input::FeedKey(KeyCode::P, true);
    engine->RunSeconds(0.5);
    Input::FeedKey(KeyCode::P, false);
    EXPECT_EQ(mg.playerCoins, 9);
    EXPECT_FALSE(mg.canMove);
    EXPECT_LT(m->holder->Position().y, Machine::HomeY - 0.5f);
}

struct TapCase {
    const char* name;
    KeyCode key;
    double frame;  // seconds a frame
};

class TapTable : public ManagerTest, public ::testing::WithParamInterface<TapCase> {};

// A key that goes down and up within one frame still acts, once, even when
// that frame has no physics tick: P drops, O opens.
TEST_P(TapTable, QuickTapActsOnce) {
    const TapCase& c = GetParam();
    Manager_ClawMovement& mg = *m->manager;
    mg.freePlay = false;
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += c.frame) engine->Frame(c.frame);
    };
    run(0.3);  // the ticks fall between frames at their own pace
    Input::FeedKey(c.key, true);
    Input::FeedKey(c.key, false);
    for (int i = 0; i < 4; ++i) engine->Frame(c.frame);
    if (c.key == KeyCode::P) {
        EXPECT_FALSE(mg.canMove) << "the tap was lost";
        EXPECT_EQ(mg.playerCoins, 9);
        RunUntilCycleEnds(*engine, mg);
        run(0.5);
        EXPECT_TRUE(mg.canMove) << "one tap, one drop";
        EXPECT_EQ(mg.finishedDrops, 1);
        EXPECT_EQ(mg.playerCoins, 9);
    } else {
        EXPECT_TRUE(mg.isDroppingBall) << "the tap was lost";
        EXPECT_TRUE(mg.canMove);
        EXPECT_EQ(mg.playerCoins, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, TapTable,
                         ::testing::Values(TapCase{"DropAt120", KeyCode::P, 1.0 / 120}, TapCase{"DropAt15", KeyCode::P, 1.0 / 15},
                                           TapCase{"OpenAt120", KeyCode::O, 1.0 / 120}, TapCase{"OpenAt60", KeyCode::O, 1.0 / 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap while a drop runs is not kept for after it: keys do nothing then.
TEST_F(ManagerTest, TapDuringADropIsNotKept) {
    Manager_ClawMovement& mg = *m->manager;
    mg.freePlay = false;
    mg.UI_DropClawButton();
    engine->RunSeconds(0.3);
    Input::FeedKey(KeyCode::P, true);
    Input::FeedKey(KeyCode::P, false);
    engine->Frame();
    RunUntilCycleEnds(*engine, mg);
    engine->RunSeconds(0.5);
    EXPECT_TRUE(mg.canMove);
    EXPECT_EQ(mg.playerCoins, 9);
}

struct MoveCase {
    const char* name;
    std::vector<KeyCode> keys;
    Vector3 start;
    Vector3 holderStep;  // sign of the holder's move per axis
    float railZ;         // sign of the rail's move in z
    Vector2 stickTurn;   // sign of the joystick's turn about its x and z axes
};

class MoveTable : public ManagerTest, public ::testing::WithParamInterface<MoveCase> {};

// Arrow keys move holder and motor in x and z, the rail in z only, and turn
// the joystick; at a limit nothing moves that way.
TEST_P(MoveTable, ArrowKeys) {
    const MoveCase& c = GetParam();
    Manager_ClawMovement& mg = *m->manager;
    mg.movementSpeed = 1;
    mg.clawHeadSizeX = 0.3f;
    mg.clawHeadSizeZ = 0.13f;
    mg.propJoystickSpeed = 20;
    m->holder->SetPosition(c.start);
    engine->Frame();
    const Vector3 holder0 = m->holder->Position(), motor0 = m->motor->Position(), rail0 = m->rail->Position();
    for (KeyCode k : c.keys) Input::FeedKey(k, true);
    engine->RunSeconds(0.2);
    for (KeyCode k : c.keys) Input::FeedKey(k, false);
    const Vector3 dh = m->holder->Position() - holder0, dm = m->motor->Position() - motor0, dr = m->rail->Position() - rail0;
    for (int i = 0; i < 3; ++i) {
        if (c.holderStep[i] == 0) EXPECT_NEAR(dh[i], 0, 1e-4) << "axis " << i;
        else EXPECT_NEAR(dh[i], c.holderStep[i] * 0.2f, 0.03f) << "axis " << i;
    }
    EXPECT_NEAR(dm.x, dh.x, 1e-4);
    EXPECT_NEAR(dm.z, dh.z, 1e-4);
    EXPECT_NEAR(dr.x, 0, 1e-4);
    EXPECT_NEAR(dr.z, c.railZ * 0.2f, 0.03f);
    // 0.2 s at 20 degrees a second, from upright.
    Vector3 tilt = m->stick->LocalEulerAngles();
    for (int i = 0; i < 3; ++i)
        if (tilt[i] > 180) tilt[i] -= 360;
    EXPECT_NEAR(tilt.x, c.stickTurn.x * 4, 0.5f);
    EXPECT_NEAR(tilt.z, c.stickTurn.y * 4, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTable,
    ::testing::Values(MoveCase{"UpRight", {KeyCode::UpArrow, KeyCode::RightArrow}, {0, 3, 0}, {1, 0, 1}, 1, {1, -1}},
                      MoveCase{"Left", {KeyCode::LeftArrow}, {0, 3, 0}, {-1, 0, 0}, 0, {0, 1}},
                      MoveCase{"Down", {KeyCode::DownArrow}, {0, 3, 0}, {0, 0, -1}, -1, {-1, 0}},
                      MoveCase{"UpAtTheBackLimit", {KeyCode::UpArrow}, {0, 3, 0.9f}, {0, 0, 0}, 0, {0, 0}},
                      MoveCase{"OppositeKeysCancel", {KeyCode::LeftArrow, KeyCode::RightArrow}, {0, 3, 0}, {0, 0, 0}, 0, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is tested before the step: the holder stops within one step past it.
TEST_F(ManagerTest, HeldButtonStopsWithinAStepOfTheLimit) {
    Manager_ClawMovement& mg = *m->manager;
    mg.UI_MoveClawRight();
    engine->RunSeconds(2.0);
    EXPECT_GE(m->holder->Position().x, mg.boundaryX_Right);
    EXPECT_LE(m->holder->Position().x, mg.boundaryX_Right + mg.movementSpeed * 0.02f + 1e-4f);
    mg.UI_MoveClawRight_Off();
    const float x = m->holder->Position().x;
    engine->RunSeconds(0.2);
    EXPECT_FLOAT_EQ(m->holder->Position().x, x);
}

// A hold button acts from the press to the release, and lets go if hidden mid-press.
TEST_F(ManagerTest, HoldButtonPressAndRelease) {
    GameObject* b = GameObject::Create("Up");
    auto* hold = b->AddComponent<clawmachine::HoldButton_ClawMachine>();
    hold->onPress.AddListener([this] { m->manager->UI_MoveClawUp(); });
    hold->onRelease.AddListener([this] { m->manager->UI_MoveClawUp_Off(); });
    hold->Press();
    engine->RunSeconds(0.1);
    EXPECT_TRUE(m->manager->UI_ClawButtonUp);
    EXPECT_GT(m->holder->Position().z, 0.05f);
    hold->Release();
    EXPECT_FALSE(m->manager->UI_ClawButtonUp);
    hold->Press();
    b->SetActive(false);
    EXPECT_FALSE(m->manager->UI_ClawButtonUp);
}

}  // namespace

namespace {

class ManagerTestContent : public testing_support::EngineTest {};

// A scene that gives the claw no speed to come back up with is reported by name.
TEST_F(ManagerTestContent, StandstillDropSpeedIsReported) {
    Machine machine;
    machine.manager->dropSpeed = 0;
    engine->Frame();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "dropSpeed")) << "no error logged";
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Machine"));
}

}  // namespace

/*
 * Runs the claw's catch cycle from the press to the release and checks its path: down, close,
 * wait, up, look for a toy, then carry it to the catcher or open on the spot. Callbacks on the
 * level record the order of events and the place of release, and the log supplies the verdict,
 * "True" or "False", on whether a toy came up. The start is the same throughout: holder at (0, 5,
 * 2), rope length 1, catcher at (-1.5, 5, -2.5) unless a test moves it. Motions stop at the first
 * physics step that reaches or passes their limit, so most limits are checked with one step of
 * slack.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CraneFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using testing_support::CraneTest;

namespace {

// The cycle moves with the physics steps, whatever the frames are.
constexpr float fixedStep = 0.02f;

class ClawCycleTest : public CraneTest {
protected:
    // Needs the level, so it comes after MakeLevel. The place of release is taken inside the
    // callback because after a delivery the holder glides back, and by the time RunCycle returns
    // it is no longer there.
    void Watch() {
        level->OnCatchToy.Subscribe([this] { seen.push_back("catch"); });
        level->OnClawRaised.Subscribe([this] { seen.push_back("raised"); });
        level->OnCatchToyEnd.Subscribe([this] {
            seen.push_back("end");
            releasedAt = holder->transform->Position();
        });
    }
    void Build() {
        StartGame(0);
        MakeLevel();
        MakeCrane();
        Watch();
    }
    // Runs frames until the cycle has released, at most `seconds`.
    void RunCycle(double seconds = 10.0) {
        // Call it after CatchToy: with canMove still true the loop ends at once. Running out of
        // time is not reported either, so callers check canMove, the events or the log afterwards.
        const double until = Time::GameTime() + seconds;
        while (!claw->canMove && Time::GameTime() < until) engine->Frame();
    }
    // Counts entries whose whole text equals the message, so a test can tell once from twice and
    // does not match part of a longer line.
    int Logged(const std::string& message) {
        return static_cast<int>(std::count_if(log->Entries().begin(), log->Entries().end(),
                                              [&](const LogEntry& e) { return e.message == message; }));
    }
    std::vector<std::string> seen;
    Vector3 releasedAt{0, 0, 0};
};

TEST_F(ClawCycleTest, OverAnEmptyPitTheClawDescendsClosesWaitsRisesAndOpensWhereItHangs) {
    Build();
    claw->CatchToy();
    EXPECT_EQ(seen, std::vector<std::string>{"catch"});
    float longest = 0;
    double descentEnd = -1;
    while (!claw->canMove) {
        engine->Frame();
        // While the claw is open the rope is still being let out. The frame in which it closes
        // gives the final length and the start of the wait.
        if (descentEnd < 0) {
            longest = rope->RestLength();
            if (!ClawOpen()) descentEnd = Time::GameTime();
        }
        // The claw must stay shut at the same length for 1.9 s after closing; the lift is expected
        // later than that.
        if (descentEnd > 0 && Time::GameTime() - descentEnd < 1.9) {
            EXPECT_FALSE(ClawOpen());
            EXPECT_FLOAT_EQ(rope->RestLength(), longest);  // waiting, closed
        }
    }
    EXPECT_GT(longest, 2.0f);
    // The descent ends with the first step past 2.0. A step is 0.02, so the length ends above 2.0
    // and at 2.02 at most; the rise ends in the same way between 0.98 and 1.0.
    EXPECT_LE(longest, 2.0f + fixedStep + 1e-5f);
    EXPECT_LT(rope->RestLength(), 1.0f);
    EXPECT_GE(rope->RestLength(), 1.0f - fixedStep - 1e-5f);
    EXPECT_TRUE(ClawOpen());
    EXPECT_EQ(seen, (std::vector<std::string>{"catch", "raised", "end"}));
    EXPECT_EQ(Logged("False"), 1);
    // With no toy found there is no carry, so the holder has not left its starting depth.
    EXPECT_NEAR(holder->transform->Position().z, 2.0f, 1e-5);
    EXPECT_EQ(level->moveAmount, 2);  // the move stays used
}

TEST_F(ClawCycleTest, RepeatedCyclesDoNotDrift) {
    Build();
    for (int i = 0; i < 3; ++i) {
        claw->CatchToy();
        RunCycle();
        // Each rise may overshoot by a step. If the overshoots added up, the third cycle could end
        // near 0.94 instead of staying within 0.98 to 1.0.
        EXPECT_GE(rope->RestLength(), 1.0f - fixedStep - 1e-5f) << i;
        EXPECT_LT(rope->RestLength(), 1.0f) << i;
    }
}

TEST_F(ClawCycleTest, AToyAlreadyAtTheClawStopsTheDescentAfterOneStep) {
    Build();
    MakeToy(head->transform->Position());
    engine->Frame();
    claw->CatchToy();
    // Checked before any frame: CatchToy makes the first rope step itself, 1.0 to 1.02, finds the
    // toy there and closes.
    EXPECT_NEAR(rope->RestLength(), 1.0f + fixedStep, 1e-5);
    EXPECT_FALSE(ClawOpen());
    engine->RunSeconds(1.0);
    // One second is still within the wait, so the rope has not begun to rise.
    EXPECT_NEAR(rope->RestLength(), 1.0f + fixedStep, 1e-5);
}

TEST_F(ClawCycleTest, ALiftedToyIsCarriedUntilTheHolderReachesTheCatchersDepth) {
    Build();
    // The pebble lacks the toy tag and is there to be named in the log without deciding the
    // verdict.
    MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true, "Untagged", "Pebble");
    MakeToy(head->transform->Position() + Vector3(0, -0.55f, 0), true, "Toy", "Duck");
    claw->CatchToy();
    RunCycle();
    const Vector3 p = releasedAt;
    const float step = 3.0f * fixedStep;
    EXPECT_LE(p.z, -2.5f);
    // A carry step is at most 3.0 * 0.02 = 0.06, so the release lies between -2.56 and -2.5.
    EXPECT_GT(p.z, -2.5f - step);
    // x follows the fixed direction towards the catcher: 1 across for 3 deep.
    EXPECT_NEAR(p.x, -(2.0f - p.z) / 3.0f, 1e-3);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    EXPECT_TRUE(ClawOpen());
    EXPECT_EQ(seen, (std::vector<std::string>{"catch", "raised", "end"}));
    // Every collider found after the lift is named, then the verdict.
    std::vector<std::string> messages;
    for (auto& e : log->Entries()) messages.push_back(e.message);
    auto pebble = std::find(messages.begin(), messages.end(), "Pebble");
    auto duck = std::find(messages.begin(), messages.end(), "Duck");
    auto verdict = std::find(messages.begin(), messages.end(), "True");
    // A name that was never logged gives end(), which is not before the verdict, so this also
    // fails when either one is missing.
    EXPECT_TRUE(pebble < verdict && duck < verdict && verdict != messages.end());
    // Released over the chute, the claw glides back to where the catch began.
    EXPECT_NEAR(holder->transform->Position().x, 0.0f, 1e-4);
    EXPECT_NEAR(holder->transform->Position().z, 2.0f, 1e-4);
    EXPECT_TRUE(claw->CanCatch());
}

// Until it is back over the pit the claw cannot catch: the controls wait.
TEST_F(ClawCycleTest, AfterADeliveryTheControlsWaitForTheGlideBack) {
    Build();
    MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true);
    claw->CatchToy();
    while (seen.size() < 3) engine->Frame();
    // The third event marks the release, yet the controls are still locked: for a delivery the
    // cycle goes on until the claw is back.
    EXPECT_FALSE(claw->canMove);
    EXPECT_FALSE(claw->CanCatch());
    const float zAtRelease = holder->transform->Position().z;
    stick->SetAxes(1, 1);
    engine->RunSeconds(ClawController::glideBackDelay - 0.05);
    EXPECT_NEAR(holder->transform->Position().z, zAtRelease, 1e-4);  // the toy drops clear first, the stick is dead
    // The stick is centred before the glide ends; otherwise the controls, once given back, would
    // steer the claw away from the depth checked below.
    stick->SetAxes(0, 0);
    RunCycle();
    EXPECT_TRUE(claw->canMove);
    EXPECT_NEAR(holder->transform->Position().z, 2.0f, 0.05f);
    EXPECT_EQ(seen.size(), 3u);  // the glide is no second cycle
}

// A catcher beyond the forward limit: the carry goes as far as it can and
// releases there, instead of pushing against the limit for ever.
TEST_F(ClawCycleTest, TheCarryTowardsAnUnreachableCatcherEndsAtTheLimit) {
    Build();
    claw->prizeCatcher->SetPosition({-1.5f, 5, -6});
    MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true);
    claw->CatchToy();
    // RunCycle gives up quietly after 20 s, so it is the assertion on the events that shows the
    // carry ended at all.
    RunCycle(20.0);
    ASSERT_EQ(seen, (std::vector<std::string>{"catch", "raised", "end"}));
    EXPECT_TRUE(claw->canMove);
    EXPECT_NEAR(releasedAt.z, claw->boundaryZ_Forward, 3.0f * fixedStep);
}

TEST_F(ClawCycleTest, AToySlippingOutStopsTheCarryThere) {
    Build();
    GameObject* toy = MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true);
    claw->CatchToy();
    while (holder->transform->Position().z > 1.0f && !claw->canMove) engine->Frame();
    // The loop also ends when the cycle is over, so this makes sure the toy is taken away in the
    // middle of a carry.
    ASSERT_FALSE(claw->canMove);
    // The lifted toy hangs from the claw as a child. It has to be detached first, or it would go
    // on moving with the claw.
    toy->transform->SetParent(nullptr);
    toy->transform->SetPosition({0, -20, 0});
    const float lostAt = holder->transform->Position().z;
    engine->Frame(fixedStep);  // one physics step: one carry step, then the check
    EXPECT_TRUE(claw->canMove);
    EXPECT_TRUE(ClawOpen());
    // From start to catcher it is 1.5 across and 4.5 deep, a distance of sqrt(22.5). One step of
    // 0.06 therefore goes 0.06 * 4.5 / 4.743, about 0.057, in depth.
    EXPECT_NEAR(holder->transform->Position().z, lostAt - 3.0f * fixedStep * 4.5f / std::sqrt(22.5f), 1e-4);
    engine->RunSeconds(1.0);
    // Unlike after a delivery there is no glide back: the claw stays where the toy was lost.
    EXPECT_NEAR(holder->transform->Position().z, lostAt - 3.0f * fixedStep * 4.5f / std::sqrt(22.5f), 1e-4);
}

TEST_F(ClawCycleTest, AHolderAlreadyPastTheCatcherArrivesAtOnce) {
    Build();
    MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true);
    // The carry runs towards smaller z, and the holder at 2.0 is already beyond 2.5, so not one
    // carry step is made.
    claw->prizeCatcher->SetPosition({-1.5f, 5, 2.5f});
    claw->CatchToy();
    RunCycle();
    EXPECT_NEAR(holder->transform->Position().x, 0.0f, 1e-5);
    EXPECT_NEAR(holder->transform->Position().z, 2.0f, 1e-5);
    EXPECT_EQ(Logged("True"), 1);
}

TEST_F(ClawCycleTest, AHolderAboveTheCatcherCarriesSlowerThanItsSpeed) {
    Build();
    MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true);
    claw->prizeCatcher->SetPosition({-1.5f, -4, -2.5f});  // 9 below the holder
    claw->CatchToy();
    while (rope->RestLength() > 1.0f || !log->Contains("True")) engine->Frame();
    const Vector3 before = holder->transform->Position();
    engine->Frame(fixedStep);
    const Vector3 moved = holder->transform->Position() - before;
    const float horizontal = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    // The direction is scaled by its full length, sqrt(22.5 + 81) = sqrt(103.5), but its downward
    // part is not applied. Of the 0.06 a step, about 0.028 is left to move across.
    EXPECT_NEAR(horizontal, 3.0f * fixedStep * std::sqrt(22.5f) / std::sqrt(103.5f), 1e-4);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
}

TEST_F(ClawCycleTest, StopClawEndsEveryRopeChangeButTheCycleStillClosesChecksAndReleases) {
    Build();
    claw->StopClaw();
    claw->CatchToy();
    // StopClaw was called before the catch and still holds: the descent ends without a step, and
    // the claw closes within the call.
    EXPECT_FLOAT_EQ(rope->RestLength(), 1.0f);
    EXPECT_FALSE(ClawOpen());
    engine->RunSeconds(1.9);
    EXPECT_FALSE(claw->canMove);
    RunCycle();
    EXPECT_FLOAT_EQ(rope->RestLength(), 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"catch", "raised", "end"}));
    EXPECT_EQ(Logged("False"), 1);
}

TEST_F(ClawCycleTest, WithoutALevelControllerTheCycleRunsUnchanged) {
    // No level is made, so there are no events to watch; the cycle is followed through canMove and
    // the log.
    StartGame(0);
    MakeCrane();
    claw->CatchToy();
    RunCycle();
    EXPECT_TRUE(claw->canMove);
    EXPECT_EQ(Logged("False"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ClawCycleTest, DropAndPickUpMoveTheHolderToTheirLimitsAndSaySo) {
    Build();
    claw->DropClaw();
    engine->RunSeconds(2.5);
    const float low = holder->transform->LocalPosition().y;
    EXPECT_LT(low, 3.0f);
    // The holder starts at 5 and stops with the first step below 3, so it ends between 2.98 and
    // 3.0. On the way up it ends between 5.0 and 5.02.
    EXPECT_GE(low, 3.0f - fixedStep - 1e-4f);
    EXPECT_EQ(Logged("Claw Stopped"), 1);
    claw->PickUpClaw();
    engine->RunSeconds(2.5);
    const float high = holder->transform->LocalPosition().y;
    EXPECT_GT(high, 5.0f);
    EXPECT_LE(high, 5.0f + fixedStep + 1e-4f);
    EXPECT_EQ(Logged("Claw Pick Upped"), 1);
    // Moving the holder by hand is no catch: the controls stay free, and rope and claw are as they
    // were.
    EXPECT_TRUE(claw->canMove);
    EXPECT_FLOAT_EQ(rope->RestLength(), 1.0f);
    EXPECT_TRUE(ClawOpen());
}

TEST_F(ClawCycleTest, ManualMotionsPastTheirLimitSaySoAtOnceAndMoveNothing) {
    Build();
    // Below the lower limit of 3; further down the holder is put at 6, above the upper limit of 5.
    // No frame runs in this test, so each message must come from the call itself.
    holder->transform->SetPosition({0, 2, 2});
    claw->DropClaw();
    EXPECT_EQ(Logged("Claw Stopped"), 1);
    holder->transform->SetPosition({0, 6, 2});
    claw->PickUpClaw();
    EXPECT_EQ(Logged("Claw Pick Upped"), 1);
    claw->prizeCatcher->SetPosition({0, 5, 2.5f});
    claw->ReturnToBase();
    EXPECT_EQ(Logged("At Home"), 1);
    EXPECT_EQ(holder->transform->Position(), Vector3(0, 6, 2));
}

TEST_F(ClawCycleTest, ReturnToBaseGoesToTheCatchersDepthWithoutTouchingTheClaw) {
    Build();
    claw->ReturnToBase();
    // The way is 4.5 deep at about 0.057 a step, some 80 steps or 1.6 s, so 3 s leave room and
    // also show that the holder then stays there.
    engine->RunSeconds(3.0);
    EXPECT_LE(holder->transform->Position().z, -2.5f);
    EXPECT_GT(holder->transform->Position().z, -2.5f - 3.0f * fixedStep);
    EXPECT_EQ(Logged("At Home"), 1);
    EXPECT_TRUE(claw->canMove);
    EXPECT_TRUE(ClawOpen());
    EXPECT_TRUE(seen.empty());
}

}  // namespace

// A catch that brings no toy out says how it went: only balls came up, or a
// toy came up and slipped out on the way; a delivered toy is no miss.
enum class Load { Ball, SlippingToy, HeldToy };
struct MissCase {
    Load load;
    std::vector<std::string> misses;
};

// Takes Build, RunCycle and the event record from the cycle tests and adds a case as parameter.
class ClawCycleMissTest : public ClawCycleTest, public testing::WithParamInterface<MissCase> {};

TEST_P(ClawCycleMissTest, ACatchWithoutAToyTellsTheLevelHowItMissed) {
    const MissCase& c = GetParam();
    Build();
    std::vector<std::string> misses;
    // The claw's state is checked inside the callback, as it has opened by the time the cycle is
    // over. For a held toy the callback must not run, which the empty list of misses shows.
    level->OnCatchMissed.Subscribe([&](CatchMiss how) {
        misses.push_back(how == CatchMiss::ToyDropped ? "toy dropped" : "nothing lifted");
        EXPECT_FALSE(claw->canMove);  // told while the cycle still runs, before the claw opens
        EXPECT_FALSE(ClawOpen());
    });
    // The ball lies where a toy would and differs in its tag alone, so it is lifted but does not
    // count as a catch.
    GameObject* load = MakeToy(head->transform->Position() + Vector3(0, -0.5f, 0), true,
                               c.load == Load::Ball ? "Sphere" : "Toy");
    claw->CatchToy();
    if (c.load == Load::SlippingToy) {
        while (holder->transform->Position().z > 1.0f && !claw->canMove) engine->Frame();
        ASSERT_FALSE(claw->canMove);
        load->transform->SetParent(nullptr);
        load->transform->SetPosition({0, -20, 0});
    }
    RunCycle();
    EXPECT_TRUE(claw->canMove);
    EXPECT_EQ(misses, c.misses);
    // The three events come in the same order for a miss as for a delivery; a miss is told in
    // addition to them, not in place of one.
    EXPECT_EQ(seen, (std::vector<std::string>{"catch", "raised", "end"}));
}

INSTANTIATE_TEST_SUITE_P(Loads, ClawCycleMissTest,
                         testing::Values(MissCase{Load::Ball, {"nothing lifted"}},
                                         MissCase{Load::SlippingToy, {"toy dropped"}},
                                         MissCase{Load::HeldToy, {}}));

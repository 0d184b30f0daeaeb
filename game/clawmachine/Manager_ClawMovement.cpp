/*
 * Runs a play of the machine, from input to the end of the drop cycle. Update keeps key presses
 * for FixedUpdate, which reads them on the next physics tick with the held keys and the on-screen
 * buttons' flags. A drop takes a coin unless play is free, then starts the dropClaw coroutine,
 * which lowers the claw, grips, lifts and, if set to, carries it home. canMove goes false when a
 * drop starts, which shuts out keys and buttons until FinishCycle sets it true. Start must run
 * first: it records the home positions and limits used later.
 */
#include "game/clawmachine/Manager_ClawMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/clawmachine/PrizeCatcherDetector_ClawMachine.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"

namespace clawmachine {

using engine::Input;
using engine::KeyCode;
using engine::NextFixedStep;
using engine::Routine;
using engine::Space;
using engine::Time;
using engine::Vector3;
using engine::WaitForFixedSeconds;

namespace {
// The return loop ends this close to home; dropClaw then sets the holder exactly on it.
constexpr float HomeTolerance = 0.01f;
constexpr float ReturnRate = 0.025f;     // share of the way per second, for a journey of one unit
constexpr float ReferenceFrameRate = 60;  // the frame rate the return's pace was tuned at
}  // namespace

void Manager_ClawMovement::Start() {
    engine::Transform& holder = CLAW_REQUIRE(clawHolder);
    clawHomePosition = holder.Position();
    topMainMotorHomePosition = CLAW_REQUIRE(topMainMotor).Position();
    overHeadMotorRailSystemHomePosition = CLAW_REQUIRE(overHeadMotorRailSystem).Position();
    // The limits are for the holder's centre, so each wall is moved inwards by the head's size:
    // walls at x -1 and 1 with a size of 0.3 leave -0.7 to 0.7. On z, Back is the high end and
    // Forward the low one, hence the opposite signs below.
    boundaryX_Left = CLAW_REQUIRE(clawBoundaryX_Left).Position().x + clawHeadSizeX;
    boundaryX_Right = CLAW_REQUIRE(clawBoundaryX_Right).Position().x - clawHeadSizeX;
    boundaryZ_Back = CLAW_REQUIRE(clawBoundaryZ_Back).Position().z - clawHeadSizeZ;
    boundaryZ_Forward = CLAW_REQUIRE(clawBoundaryZ_Forward).Position().z + clawHeadSizeZ;
    // Both vertical loops in dropClaw step by dropSpeed and end only on height or stopMovement, so
    // it has to be above zero. This check logs and changes nothing.
    if (dropSpeed <= 0)
        engine::Log::Error("Manager_ClawMovement on '" + gameObject->GetName() + "': dropSpeed is " +
                               std::to_string(dropSpeed) + "; a drop would never come back up",
                           this);
}

void Manager_ClawMovement::Update() {
    // Physics ticks do not come every frame (none in some fast frames): a
    // press is kept until the next one reads it.
    openPressed = openPressed || Input::GetKeyDown(KeyCode::O);
    dropPressed = dropPressed || Input::GetKeyDown(KeyCode::P);
    if (Input::GetKeyDown(KeyCode::Escape) && UI_OutOfCoinsPopup && UI_OutOfCoinsPopup->ActiveSelf())
        UI_OutOfCoinsPopup_Close();
    // Written every frame, so a balance changed anywhere shows without an event.
    CLAW_REQUIRE(coinsTextLabel).text = std::to_string(Coins());
}

int Manager_ClawMovement::Coins() const {
    // A negative playerCoins reads as 0.
    return Wallet::Available() ? Wallet::Coins() : std::max(0, playerCoins);
}

void Manager_ClawMovement::AddCoins(int amount) {
    if (Wallet::Available()) Wallet::Add(amount);
    else playerCoins = Wallet::Sum(playerCoins, amount);
}

bool Manager_ClawMovement::SpendCoin() {
    // Checked before anything changes: a refused coin leaves the balance alone and sends no event.
    if (Coins() < 1) return false;
    AddCoins(-1);
    OnCoinInserted.Invoke();
    return true;
}

void Manager_ClawMovement::FixedUpdate() {
    // A key counts while held, or once for a press kept since the last tick.
    // A press made while a drop runs is dropped with the tick, as a held key is.
    const bool open = Input::GetKey(KeyCode::O) || openPressed;
    const bool drop = Input::GetKey(KeyCode::P) || dropPressed;
    // Cleared before the canMove test, so a press made during a drop cannot start another one when
    // the cycle ends.
    openPressed = dropPressed = false;
    if (!canMove) return;
    // canMove is read once: a drop started by P still lets this tick's moves run.
    if (open) openClawButtonInput();
    if (drop) dropClawButtonInput();
    // Each direction is tested by itself: inside the limits, opposite ones held together cancel
    // out.
    if (Input::GetKey(KeyCode::UpArrow) || UI_ClawButtonUp) clawMoveUp();
    if (Input::GetKey(KeyCode::DownArrow) || UI_ClawButtonDown) clawMoveDown();
    if (Input::GetKey(KeyCode::LeftArrow) || UI_ClawButtonLeft) clawMoveLeft();
    if (Input::GetKey(KeyCode::RightArrow) || UI_ClawButtonRight) clawMoveRight();
}

// The buttons are ignored while a drop cycle runs, as the keys are.
void Manager_ClawMovement::UI_DropClawButton() {
    if (canMove) dropClawButtonInput();
}

void Manager_ClawMovement::UI_OpenClawButton() {
    if (canMove) openClawButtonInput();
}

// The free coins come only to a wallet that cannot pay a play, and then at
// most once an hour of play, so they cannot be farmed. No purchase happens.
bool Manager_ClawMovement::FreeCoinsOffered() const {
    if (Wallet::Available()) return Wallet::FreeCoinsOffered();
    // Without a wallet there is no waiting time, only the test for an empty purse.
    return playerCoins < 1;
}

void Manager_ClawMovement::UI_OutOfCoinsPopup_PurchaseMore() {
    // Asked again at the press, since the offer can have changed while the popup was open.
    if (!FreeCoinsOffered()) {
        ShowOutOfCoins();  // tells when they come back
        return;
    }
    if (Wallet::Available()) Wallet::TakeFreeCoins();
    else AddCoins(Wallet::FreeCoins);
    CLAW_REQUIRE(UI_OutOfCoinsPopup).SetActive(false);
}

void Manager_ClawMovement::UI_OutOfCoinsPopup_Close() { CLAW_REQUIRE(UI_OutOfCoinsPopup).SetActive(false); }

void Manager_ClawMovement::ShowOutOfCoins() {
    engine::GameObject& popup = CLAW_REQUIRE(UI_OutOfCoinsPopup);
    const bool offered = FreeCoinsOffered();
    if (engine::GameObject* button = UI_FreeCoinsButton.Get()) button->SetActive(offered);
    if (engine::Text* text = UI_FreeCoinsText.Get()) {
        if (offered) {
            text->text = "Take " + std::to_string(Wallet::FreeCoins) + " free coins, once an hour.";
        } else {
            // Rounded up to whole minutes and never below 1: a wait of 61 gives 120 / 60 = 2, 60
            // gives 119 / 60 = 1, and 0 is raised to 1.
            const int wait = Wallet::Available() ? SLS::Data().Game.FreeCoinsWait.Value() : 0;
            const int minutes = std::max(1, (wait + 59) / 60);
            text->text = "Free coins again in " + std::to_string(minutes) + " min.\nWin crane levels to earn more.";
        }
    }
    // The texts above are set even when the popup is already open, so calling this again refreshes
    // it.
    if (!popup.ActiveSelf()) popup.SetActive(true);
}

bool Manager_ClawMovement::IsClawAbovePrizeCatcher() const {
    // With no detector set this is false, and the drop button then starts a real drop everywhere.
    return prizeCatcherDetector && prizeCatcherDetector->isClawAbovePrizeCatcher;
}

void Manager_ClawMovement::dropClawButtonInput() {
    // Over the chute the drop button only opens the claw: no coin is taken and canMove stays true.
    if (IsClawAbovePrizeCatcher()) {
        openClawButtonInput();
        return;
    }
    // Free play skips SpendCoin altogether, so OnCoinInserted is not sent either.
    if (!freePlay && !SpendCoin()) {
        ShowOutOfCoins();
        return;
    }
    StartCoroutine(dropClaw(this));
    canMove = false;
}

void Manager_ClawMovement::openClawButtonInput() {
    // A held key asks for this on every tick; the flag keeps a second opening from starting before
    // the first has closed.
    if (!isDroppingBall) StartCoroutine(DropBall(this));
}

void Manager_ClawMovement::clawMoveUp() {
    // The limit is tested before the step, so the holder can end up to one step beyond it and is
    // then held there. The motor and the rail take the same step to stay over the claw.
    if (CLAW_REQUIRE(clawHolder).Position().z >= boundaryZ_Back) return;
    const float d = movementSpeed * Time::DeltaTime();
    clawHolder->Translate({0, 0, d}, Space::Self);
    CLAW_REQUIRE(topMainMotor).Translate({0, 0, d}, Space::Self);
    CLAW_REQUIRE(overHeadMotorRailSystem).Translate({0, 0, d}, Space::Self);
    CLAW_REQUIRE(propJoyStick).Rotate(Vector3(propJoystickSpeed * Time::DeltaTime(), 0, 0), Space::Self);
}

void Manager_ClawMovement::clawMoveDown() {
    if (CLAW_REQUIRE(clawHolder).Position().z <= boundaryZ_Forward) return;
    const float d = movementSpeed * Time::DeltaTime();
    clawHolder->Translate({0, 0, -d}, Space::Self);
    CLAW_REQUIRE(topMainMotor).Translate({0, 0, -d}, Space::Self);
    CLAW_REQUIRE(overHeadMotorRailSystem).Translate({0, 0, -d}, Space::Self);
    CLAW_REQUIRE(propJoyStick).Rotate(Vector3(-propJoystickSpeed * Time::DeltaTime(), 0, 0), Space::Self);
}

// Sideways moves leave the rail where it is: only the holder and the motor travel along x.
void Manager_ClawMovement::clawMoveLeft() {
    if (CLAW_REQUIRE(clawHolder).Position().x <= boundaryX_Left) return;
    const float d = movementSpeed * Time::DeltaTime();
    clawHolder->Translate({-d, 0, 0}, Space::Self);
    CLAW_REQUIRE(topMainMotor).Translate({-d, 0, 0}, Space::Self);
    CLAW_REQUIRE(propJoyStick).Rotate(Vector3(0, 0, propJoystickSpeed * Time::DeltaTime()), Space::Self);
}

void Manager_ClawMovement::clawMoveRight() {
    if (CLAW_REQUIRE(clawHolder).Position().x >= boundaryX_Right) return;
    const float d = movementSpeed * Time::DeltaTime();
    clawHolder->Translate({d, 0, 0}, Space::Self);
    CLAW_REQUIRE(topMainMotor).Translate({d, 0, 0}, Space::Self);
    CLAW_REQUIRE(propJoyStick).Rotate(Vector3(0, 0, -propJoystickSpeed * Time::DeltaTime()), Space::Self);
}

void Manager_ClawMovement::OpenClaw() {
    engine::Animation& anim = CLAW_REQUIRE(clawHeadAnimation);
    engine::AnimationState& s = anim["Claw_Open_New"];
    // CloseClaw plays this same clip state at speed -1 from its end, so both speed and time have
    // to be set back here.
    s.speed = 1;
    s.time = 0;
    anim.CrossFade("Claw_Open_New");
    OnClawOpened.Invoke();
}

void Manager_ClawMovement::CloseClaw() {
    PlayBackwards("Claw_Open_New");
    OnClawClosed.Invoke();
}

void Manager_ClawMovement::PlayBackwards(const std::string& clip) {
    engine::Animation& anim = CLAW_REQUIRE(clawHeadAnimation);
    engine::AnimationState& s = anim[clip];
    s.speed = -1;
    // At speed -1 the clip runs from its end to its start, so it has to begin at its full length.
    s.time = s.Length();
    anim.CrossFade(clip);
}

// For c = 0.1 and dt = 1/30 the exponent is 2, giving 1 - 0.9 * 0.9 = 0.19, the same as two steps
// of 1/60 s. A negative c counts as 0 and moves nothing; 1 or more covers the whole way.
float Manager_ClawMovement::ReturnStepShare(float c, float dt) {
    c = std::clamp(c, 0.0f, 1.0f);
    if (c >= 1) return 1;
    // Covering share c in each 1/60 s is the same pace as covering
    // 1 - (1 - c)^(60 dt) in a step of dt: the same start, end and curve.
    return 1.0f - std::pow(1.0f - c, dt * ReferenceFrameRate);
}

void Manager_ClawMovement::FinishCycle() {
    canMove = true;
    // Cleared here so that a stop in this cycle does not cut the next descent short.
    stopMovement = false;
    ++finishedDrops;
}

// The cycle and its grips step with the physics steps, not with the frames:
// the claw head is a physics body that lifts the prizes, and a step taken once
// per frame moved it in jumps as long as the frame, so how deep it went and
// whether a grip held depended on the frame rate. The claw head's clips run in
// the same steps (the scene sets them to animate with physics).
Routine Manager_ClawMovement::dropClaw(Manager_ClawMovement* self) {
    engine::Transform* holder = &self->clawHolder.Required(self, "clawHolder");
    // Only the y is read, as the height at which the rise ends.
    self->clawDropFromPosition = self->clawHomePosition;
    self->OpenClaw();
    // Height is tested before each step, so the claw stops at most one step below LimitY unless
    // stopMovement ends the descent sooner.
    while (holder->Position().y >= self->LimitY && !self->stopMovement) {
        holder->Translate(Vector3(0, -self->dropSpeed * Time::FixedDeltaTime(), 0), Space::Self);
        co_await NextFixedStep{};
    }
    co_await WaitForFixedSeconds{1.0f};

    // Copied after the pause, so a stop that arrives during that second counts too. A blocked claw
    // skips the grip and rises open.
    const bool blocked = self->stopMovement;
    if (!blocked) {
        // 1..9: a failRate of 9 or 10 always grips weakly, 0 never.
        const int r = engine::Random::Range(1, 10);
        if (r <= self->failRate) self->StartCoroutine(WeakClaws(self));
        else self->CloseClaw();
        co_await WaitForFixedSeconds{1.0f};
    }

    while (holder->Position().y <= self->clawDropFromPosition.y) {
        holder->Translate(Vector3(0, self->dropSpeed * Time::FixedDeltaTime(), 0), Space::Self);
        co_await NextFixedStep{};
    }

    // A blocked drop shuts the claw at the top and does not go home, whatever the setting. With no
    // automatic return, an unblocked one ends the cycle with the claw still shut over its catch,
    // for the player to open.
    if (blocked) {
        co_await WaitForFixedSeconds{0.15f};
        self->CloseClaw();
    } else if (self->shouldReturnHomeAutomatically) {
        co_await WaitForFixedSeconds{1.0f};
        self->startTime = static_cast<float>(Time::GameTime());
        // Not zero where it is divided by below: the loop runs only if this same distance is above
        // HomeTolerance.
        self->journeyLength = glm::distance(holder->Position(), self->clawHomePosition);
        engine::Transform* rail = &self->overHeadMotorRailSystem.Required(self, "overHeadMotorRailSystem");
        engine::Transform* motor = &self->topMainMotor.Required(self, "topMainMotor");
        engine::Transform* stick = &self->propJoyStick.Required(self, "propJoyStick");
        while (glm::distance(holder->Position(), self->clawHomePosition) > HomeTolerance) {
            // The share grows with time, which eases the start: 2 units from home, 4 seconds in, t
            // is 4 * 0.025 / 2 = 0.05. With a step of 0.02 s, c is then about 0.06 of the way
            // still left.
            const float t = (static_cast<float>(Time::GameTime()) - self->startTime) * ReturnRate / self->journeyLength;
            const float c = ReturnStepShare(t, Time::FixedDeltaTime());
            // All three pieces use the same c, so they close in on their homes together.
            auto towards = [c](engine::Transform* piece, const Vector3& home) {
                const Vector3 p = piece->Position();
                piece->SetPosition(p + (home - p) * c);
            };
            towards(holder, self->clawHomePosition);
            towards(rail, self->overHeadMotorRailSystemHomePosition);
            towards(motor, self->topMainMotorHomePosition);
            // Turns the stick back to no rotation; the blend is linear and shortens the
            // quaternion, so it is normalized.
            stick->SetRotation(glm::normalize(glm::lerp(stick->Rotation(), engine::Quaternion(1, 0, 0, 0), c)));
            co_await NextFixedStep{};
        }
        holder->SetPosition(self->clawHomePosition);
        // Lets the catch go at the home position and leaves it time to fall before the claw shuts.
        self->OpenClaw();
        co_await WaitForFixedSeconds{1.55f};
        self->CloseClaw();
    }
    self->FinishCycle();
    co_await NextFixedStep{};
}

// Runs beside dropClaw, which waits one second before lifting. The grip therefore changes 1.15 to
// 1.85 seconds after the lift begins, while a long enough rise is still under way.
Routine Manager_ClawMovement::WeakClaws(Manager_ClawMovement* self) {
    self->PlayBackwards("Claw_Open_Weak");
    self->OnClawClosed.Invoke();
    co_await WaitForFixedSeconds{engine::Random::Range(2.15f, 2.85f)};
    self->PlayBackwards("Claw_Close_From_Weak");
}

// Leaves canMove alone, so the gantry still answers the keys while the claw is open.
Routine Manager_ClawMovement::DropBall(Manager_ClawMovement* self) {
    self->isDroppingBall = true;
    self->OpenClaw();
    co_await WaitForFixedSeconds{0.55f};
    self->CloseClaw();
    self->isDroppingBall = false;
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::Manager_ClawMovement, "Manager_ClawMovement") {
    using M = Manager_ClawMovement;
    t.Field("freePlay", &M::freePlay);
    t.Field("playerCoins", &M::playerCoins);
    t.Field("coinsTextLabel", &M::coinsTextLabel);
    t.Field("UI_OutOfCoinsPopup", &M::UI_OutOfCoinsPopup);
    t.Field("UI_FreeCoinsButton", &M::UI_FreeCoinsButton);
    t.Field("UI_FreeCoinsText", &M::UI_FreeCoinsText);
    t.Field("clawHolder", &M::clawHolder);
    t.Field("movementSpeed", &M::movementSpeed);
    t.Field("dropSpeed", &M::dropSpeed);
    t.Field("failRate", &M::failRate);
    t.Field("LimitY", &M::LimitY);
    t.Field("shouldReturnHomeAutomatically", &M::shouldReturnHomeAutomatically);
    t.Field("clawHeadAnimation", &M::clawHeadAnimation);
    t.Field("clawHeadSizeX", &M::clawHeadSizeX);
    t.Field("clawHeadSizeZ", &M::clawHeadSizeZ);
    t.Field("clawBoundaryX_Left", &M::clawBoundaryX_Left);
    t.Field("clawBoundaryX_Right", &M::clawBoundaryX_Right);
    t.Field("clawBoundaryZ_Back", &M::clawBoundaryZ_Back);
    t.Field("clawBoundaryZ_Forward", &M::clawBoundaryZ_Forward);
    t.Field("topMainMotor", &M::topMainMotor);
    t.Field("overHeadMotorRailSystem", &M::overHeadMotorRailSystem);
    t.Field("propJoyStick", &M::propJoyStick);
    t.Field("propJoystickSpeed", &M::propJoystickSpeed);
    t.Field("prizeCatcherDetector", &M::prizeCatcherDetector);
    // Commands are called by name from the on-screen buttons. Each move has an _Off partner: the
    // first sets a flag that FixedUpdate reads every tick, and the claw keeps moving that way
    // until the partner clears it.
    t.Command("UI_DropClawButton", &M::UI_DropClawButton);
    t.Command("UI_OpenClawButton", &M::UI_OpenClawButton);
    t.Command("UI_MoveClawUp", &M::UI_MoveClawUp);
    t.Command("UI_MoveClawUp_Off", &M::UI_MoveClawUp_Off);
    t.Command("UI_MoveClawDown", &M::UI_MoveClawDown);
    t.Command("UI_MoveClawDown_Off", &M::UI_MoveClawDown_Off);
    t.Command("UI_MoveClawLeft", &M::UI_MoveClawLeft);
    t.Command("UI_MoveClawLeft_Off", &M::UI_MoveClawLeft_Off);
    t.Command("UI_MoveClawRight", &M::UI_MoveClawRight);
    t.Command("UI_MoveClawRight_Off", &M::UI_MoveClawRight_Off);
    t.Command("UI_OutOfCoinsPopup_PurchaseMore", &M::UI_OutOfCoinsPopup_PurchaseMore);
    t.Command("UI_OutOfCoinsPopup_Close", &M::UI_OutOfCoinsPopup_Close);
}

}  // namespace clawmachine

/*
 * Runs the crane: fixed updates clamp and steer the holder, while routines carry out the catch
 * cycle and the manual motions. A cycle lowers the rope, closes the claw, raises it, looks for a
 * toy, carries it towards the catcher, opens and, if needed, glides back. canMove is the lock
 * between the two sides: the cycle clears it, and steering and new catches are refused until it is
 * set again. A golden catch also pins one toy in heldToy, which FixedUpdate moves with the claw
 * until OpenClaw lets it go. Start has to run first, as it reads the limits and the raised rope
 * length.
 */
#include "game/claw/ClawController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeCursor.h"
#include "engine/ui/Joystick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "game/core/GoldenClaw.h"
#include "game/claw/ClawRay.h"
#include "game/level/LevelController.h"

using engine::Vector3;

namespace {
// A holder standing right on the catcher has no direction to go.
Vector3 UnitOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : Vector3(0, 0, 0);
}
}  // namespace

void ClawController::Start() {
    clawAnimator = CLAW_REQUIRE(claw).GetComponent<engine::Animator>();
    // The rope length and holder height found here are the upper ends that catchToy and pickUpClaw
    // later return to.
    startRopeLength = CLAW_REQUIRE(rope).RestLength();
    clawMaxYPostion = CLAW_REQUIRE(clawHolder).transform->LocalPosition().y;
    // Each limit lies inside its boundary by the head size, so the head stays within it: a left
    // boundary at x = -2 with size 0.3 gives -1.7. Boundaries are read once, so moving them later
    // changes nothing.
    boundaryX_Left = CLAW_REQUIRE(clawBoundaryX_Left).Position().x + clawHeadSizeX;
    boundaryX_Right = CLAW_REQUIRE(clawBoundaryX_Right).Position().x - clawHeadSizeX;
    boundaryZ_Back = CLAW_REQUIRE(clawBoundaryZ_Back).Position().z - clawHeadSizeZ;
    boundaryZ_Forward = CLAW_REQUIRE(clawBoundaryZ_Forward).Position().z + clawHeadSizeZ;
}

void ClawController::FixedUpdate() {
    // The clamp and the held toy come before the canMove test because both must go on during a
    // catch, when steering is off.
    ClampHolder();
    if (engine::GameObject* toy = heldToy.Get()) {
        const Vector3 at = ClawPosition() + heldOffset;
        if (auto* body = toy->GetComponent<engine::Rigidbody>()) body->SetPosition(at);
        toy->transform->SetPosition(at);
    }
    if (!canMove) return;
    const engine::Joystick& stick = CLAW_REQUIRE(joystick);
    const float step = clawHolderSpeed * engine::Time::DeltaTime();
    CLAW_REQUIRE(clawHolder).transform->Translate(Vector3(stick.Horizontal(), 0, stick.Vertical()) * step);
}

// Each limit reads the position afresh, so x and z are put back in turn.
void ClawController::ClampHolder() {
    engine::Transform* holder = CLAW_REQUIRE(clawHolder).transform;
    auto clampAxis = [holder](int axis, float limit, bool below) {
        Vector3 p = holder->Position();
        if (below ? p[axis] < limit : p[axis] > limit) {
            p[axis] = limit;
            holder->SetPosition(p);
        }
    };
    clampAxis(0, boundaryX_Left, true);
    clampAxis(0, boundaryX_Right, false);
    clampAxis(2, boundaryZ_Forward, true);
    clampAxis(2, boundaryZ_Back, false);
}

bool ClawController::BeyondToyMarker() const {
    const engine::Transform* marker = toyBoyndaryZ_Forward.Get();
    // A missing marker counts as not beyond it, so CanCatch answers false and a cycle ends with
    // the glide.
    return marker && transform->Position().z > marker->Position().z;
}

bool ClawController::CanCatch() const { return canMove && BeyondToyMarker(); }

bool ClawController::Below(engine::RaycastHit& hit) const {
    const long long frame = engine::Time::FrameCount();
    // The first call in a frame casts and stores the hit and whether there was one; later calls in
    // that frame get the same pair, even if the claw has moved since.
    if (belowFrame != frame) {
        belowFrame = frame;
        belowFound = ClawRay::Below(CLAW_REQUIRE(claw).transform, belowHit);
    }
    hit = belowHit;
    return belowFound;
}

void ClawController::CatchToy() {
    // Both refusals come before the level is told and GoldenClaw::Use is called, so a refused
    // press reaches neither.
    if (!canMove) return;
    if (!(transform->Position().z > CLAW_REQUIRE(toyBoyndaryZ_Forward).Position().z)) return;
    if (LevelController* level = LevelController::Instance.Get()) level->CatchToy();
    goldenCatch = GoldenClaw::Use();
    TintClaw(goldenCatch);
    StartCoroutine(catchToy(this));
}

// These motions do not touch canMove, so they do not lock the joystick as a catch does.
void ClawController::DropClaw() { StartCoroutine(dropClaw(this)); }
void ClawController::PickUpClaw() { StartCoroutine(pickUpClaw(this)); }
void ClawController::ReturnToBase() { StartCoroutine(returnToBase(this)); }
void ClawController::StopClaw() { stopClaw = true; }

// The toy nearest the closed claw's centre, within the reach that stopped the
// descent, is taken into the grip.
void ClawController::GripGolden() {
    const Vector3 c = ClawPosition();
    // The wider of the two check radii plus checkDepth: radii 0.3 and 0.4 give 0.4 + 0.5 = 0.9.
    const float reach = std::max(sphereCheckRadiusAtDrop, sphereCheckRadiusAtClaw) + checkDepth;
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (engine::Collider* col : engine::Physics::OverlapSphere(c, reach)) {
        if (!col->CompareTag("Toy") || col->gameObject->IsDestroyPending()) continue;
        // Measured to the object's origin, not to the collider's surface, so a large toy that
        // touches the sphere can lose to a smaller one.
        const float d = glm::length(col->gameObject->transform->Position() - c);
        if (!best || d < bestDistance) {
            best = col->gameObject;
            bestDistance = d;
        }
    }
    if (!best) return;
    heldToy = best;
    // The offset is in world axes: the toy follows the claw's position but not its turning. Being
    // kinematic keeps gravity and contacts from pulling it away between updates.
    heldOffset = best->transform->Position() - c;
    if (auto* body = best->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
}

void ClawController::ReleaseGolden() {
    if (engine::GameObject* toy = heldToy.Get())
        if (auto* body = toy->GetComponent<engine::Rigidbody>()) {
            // The toy goes back to physics at rest, so it drops from where it hung without speed
            // left from the carry, and WakeUp keeps a sleeping body from staying in the air.
            body->SetKinematic(false);
            body->SetVelocity(Vector3(0, 0, 0));
            body->SetAngularVelocity(Vector3(0, 0, 0));
            body->WakeUp();
        }
    heldToy = nullptr;
}

// The claw shines gold for a golden catch and takes its own colours back after.
void ClawController::TintClaw(bool golden) {
    engine::GameObject* c = claw.Get();
    if (!c) return;
    auto meshes = c->GetComponentsInChildren<engine::MeshRenderer>(true);
    if (golden) {
        // Saved colours mean the claw is already gold; saving again would store gold as its own
        // colour.
        if (!clawColors.empty()) return;
        for (auto* mesh : meshes) {
            clawColors.push_back(mesh->material.baseColor);
            mesh->material.baseColor = engine::Color(1.0f, 0.78f, 0.2f, 1.0f);
        }
    } else if (clawColors.size() == meshes.size()) {
        // Colours pair with meshes by index, hence the equal count. After an ordinary catch the
        // list is empty, so a claw with meshes is left as it is.
        for (size_t i = 0; i < meshes.size(); ++i) meshes[i]->material.baseColor = clawColors[i];
        clawColors.clear();
    }
}

void ClawController::OpenClaw() {
    // The pinned toy is let go here, so opening the claw by command also ends a golden grip.
    ReleaseGolden();
    if (engine::Animator* animator = clawAnimator.Get()) animator->SetBool("ClawStatus", true);
}

void ClawController::CloseClaw() {
    if (engine::Animator* animator = clawAnimator.Get()) animator->SetBool("ClawStatus", false);
}

void ClawController::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Sphere")) ++sphereCount;
}

void ClawController::OnTriggerExit(engine::Collider* other) {
    if (other && other->CompareTag("Sphere")) --sphereCount;
}

// Looked up at every step: a routine never keeps a reference across a wait.
float ClawController::RopeLength() const { return CLAW_REQUIRE(rope).RestLength(); }
void ClawController::SetRopeLength(float length) { CLAW_REQUIRE(cursor).SetRestLength(length); }

bool ClawController::ToyNear(const Vector3& center, float radius) const {
    for (engine::Collider* c : engine::Physics::OverlapSphere(center, radius))
        if (c->CompareTag("Toy")) return true;
    return false;
}

Vector3 ClawController::ClawPosition() const { return CLAW_REQUIRE(claw).transform->Position(); }
engine::Transform* ClawController::HolderTransform() const { return CLAW_REQUIRE(clawHolder).transform; }
Vector3 ClawController::HolderPosition() const { return HolderTransform()->Position(); }
Vector3 ClawController::CatcherPosition() const { return CLAW_REQUIRE(prizeCatcher).Position(); }

Vector3 ClawController::BelowClaw() const {
    return ClawPosition() + Vector3(0, -checkDepth, 0);
}

// Arrived over the catcher, or as far towards it as the limits let the
// holder go: a catcher beyond the forward limit would otherwise never be
// reached, and the cycle (and the controls with it) would never end.
bool ClawController::CarryArrived() const {
    const float z = HolderPosition().z;
    // With the catcher at z = -3 and the limit at -2.5, the clamp keeps putting the holder back to
    // -2.5, so only the second test can end the carry.
    return !(z > CatcherPosition().z) || !(z > boundaryZ_Forward);
}

void ClawController::CarryStep(const Vector3& direction) {
    // direction points from the catcher to the holder, so the minus signs move the holder towards
    // the catcher. Height counts in the unit vector but is not travelled: an offset of (0, 3, 4)
    // gives (0, 0.6, 0.8), so z changes at 0.8 of getBackClawSpeed.
    const float step = getBackClawSpeed * engine::Time::FixedDeltaTime();
    HolderTransform()->Translate(Vector3(-direction.x * step, 0, -direction.z * step));
}

// The cycle and the manual motions step with the physics steps, not with the
// frames: the claw is a physics body, so each rope or holder step is one
// physics step long (1 unit per second on the rope), and how deep it goes,
// what its checks see and whether the grip holds are the same at every frame
// rate.
engine::Routine ClawController::catchToy(ClawController* self) {
    self->canMove = false;
    const Vector3 startedAt = self->HolderPosition();

    // Descent: lengthen the rope until it is long enough or a toy is at the claw.
    while (!(self->RopeLength() > self->targetRopeLength) && !self->stopClaw) {
        // Each step adds its own duration, so going from length 1 to 3 takes about 2 seconds. The
        // toy check follows the lengthening and ends the descent without another wait.
        self->SetRopeLength(self->RopeLength() + engine::Time::FixedDeltaTime());
        if (self->ToyNear(self->ClawPosition(), self->sphereCheckRadiusAtDrop)) break;
        co_await engine::NextFixedStep{};
    }

    self->CloseClaw();
    // Pinned before the wait, so the toy cannot be pushed away while the fingers close.
    if (self->goldenCatch) self->GripGolden();
    co_await engine::WaitForFixedSeconds{closeWait};

    // Ends only once the rope is shorter than at the start, not when it is equal.
    while (!(self->RopeLength() < self->startRopeLength) && !self->stopClaw) {
        self->SetRopeLength(self->RopeLength() - engine::Time::FixedDeltaTime());
        co_await engine::NextFixedStep{};
    }

    if (LevelController* level = LevelController::Instance.Get()) level->ClawRaised();

    bool toyInClaw = false;
    // Looked at before checkWait, so a toy that slips off during that wait still starts the carry,
    // whose own check then reports the drop.
    for (engine::Collider* c : engine::Physics::OverlapSphere(self->BelowClaw(), self->sphereCheckRadiusAtClaw)) {
        engine::Log::Info(c->gameObject->name, self);
        if (c->CompareTag("Toy")) toyInClaw = true;
    }
    if (self->heldToy) toyInClaw = true;
    co_await engine::WaitForFixedSeconds{checkWait};
    engine::Log::Info(toyInClaw ? "True" : "False", self);

    if (toyInClaw) {
        const Vector3 direction = UnitOrZero(self->HolderPosition() - self->CatcherPosition());
        while (!self->CarryArrived()) {
            self->CarryStep(direction);
            // A pinned toy skips this test. For an ordinary grip, an empty sphere below the claw
            // ends the carry on the spot, and the claw opens there.
            if (!self->heldToy && !self->ToyNear(self->BelowClaw(), self->sphereCheckRadiusAtClaw)) {
                if (LevelController* level = LevelController::Instance.Get()) level->CatchMissed(CatchMiss::ToyDropped);
                break;
            }
            co_await engine::NextFixedStep{};
        }
    } else if (LevelController* level = LevelController::Instance.Get()) {
        level->CatchMissed(CatchMiss::NothingLifted);
    }

    // Delivery, a dropped toy and an empty lift all meet here, so each of them opens the claw and
    // reports the end of the cycle.
    self->OpenClaw();
    // Left over the chute, the claw could not start the next catch: it glides
    // back over the pit first, and the controls wait for it.
    const bool glide = !self->BeyondToyMarker();
    // Without a glide the controls return now; otherwise glideBack sets canMove when it is done.
    if (!glide) self->canMove = true;
    self->goldenCatch = false;
    self->TintClaw(false);
    if (LevelController* level = LevelController::Instance.Get()) level->CatchToyEnd();
    if (glide) co_await self->StartCoroutine(glideBack(self, startedAt));
}

// Stepped with physics, like the cycle: the holder is a body's parent.
engine::Routine ClawController::glideBack(ClawController* self, Vector3 to) {
    co_await engine::WaitForFixedSeconds{glideBackDelay};
    // The floor of 0.5 keeps the speed above zero for the division below. The time allowed is the
    // travel time plus one second: 4 units at speed 2 give 4 / 2 + 1 = 3 seconds.
    const float speed = std::max(self->getBackClawSpeed, 0.5f);
    // The limits could hold the holder short of the spot; it never waits longer than the way takes.
    float timeLeft = glm::length(Vector3(to.x, 0, to.z) - Vector3(self->HolderPosition().x, 0, self->HolderPosition().z)) / speed + 1.0f;
    for (; timeLeft > 0; timeLeft -= engine::Time::FixedDeltaTime()) {
        Vector3 p = self->HolderPosition();
        Vector3 left(to.x - p.x, 0, to.z - p.z);
        const float distance = glm::length(left);
        const float step = speed * engine::Time::FixedDeltaTime();
        // The last step lands exactly on the spot instead of overshooting it, and the
        // tiny-distance test avoids a division by almost zero. The holder keeps its height.
        if (distance <= step || distance < 1e-4f) {
            self->HolderTransform()->SetPosition(Vector3(to.x, p.y, to.z));
            break;
        }
        self->HolderTransform()->SetPosition(p + left / distance * step);
        co_await engine::NextFixedStep{};
    }
    // Reached on arrival and when the time runs out alike, so the controls come back either way.
    self->canMove = true;
}

engine::Routine ClawController::dropClaw(ClawController* self) {
    // Lowers the holder itself and leaves the rope length alone, unlike the descent in catchToy.
    while (!(self->HolderTransform()->LocalPosition().y < self->clawMinYPosition) && !self->stopClaw) {
        self->HolderTransform()->Translate(Vector3(0, -self->dropAndPickClawSpeed * engine::Time::FixedDeltaTime(), 0));
        co_await engine::NextFixedStep{};
    }
    engine::Log::Info("Claw Stopped", self);
}

engine::Routine ClawController::pickUpClaw(ClawController* self) {
    while (!(self->HolderTransform()->LocalPosition().y > self->clawMaxYPostion) && !self->stopClaw) {
        self->HolderTransform()->Translate(Vector3(0, self->dropAndPickClawSpeed * engine::Time::FixedDeltaTime(), 0));
        co_await engine::NextFixedStep{};
    }
    engine::Log::Info("Claw Pick Upped", self);
}

engine::Routine ClawController::returnToBase(ClawController* self) {
    const Vector3 direction = UnitOrZero(self->transform->Position() - self->CatcherPosition());
    while (self->HolderPosition().z > self->CatcherPosition().z) {
        self->CarryStep(direction);
        co_await engine::NextFixedStep{};
    }
    engine::Log::Info("At Home", self);
}

// The name strings are separate from the members, so renaming a member does not rename its entry.
// Run-time state such as canMove and the computed limits is not registered.
CLAW_REGISTER_COMPONENT(ClawController) {
    t.Field("clawBoundaryX_Left", &ClawController::clawBoundaryX_Left);
    t.Field("clawBoundaryX_Right", &ClawController::clawBoundaryX_Right);
    t.Field("clawBoundaryZ_Back", &ClawController::clawBoundaryZ_Back);
    t.Field("clawBoundaryZ_Forward", &ClawController::clawBoundaryZ_Forward);
    t.Field("toyBoyndaryZ_Forward", &ClawController::toyBoyndaryZ_Forward);
    t.Field("clawHeadSizeX", &ClawController::clawHeadSizeX);
    t.Field("clawHeadSizeZ", &ClawController::clawHeadSizeZ);
    t.Field("claw", &ClawController::claw);
    t.Field("clawMinYPosition", &ClawController::clawMinYPosition);
    t.Field("prizeCatcher", &ClawController::prizeCatcher);
    t.Field("dropAndPickClawSpeed", &ClawController::dropAndPickClawSpeed);
    t.Field("getBackClawSpeed", &ClawController::getBackClawSpeed);
    t.Field("sphereCheckRadiusAtDrop", &ClawController::sphereCheckRadiusAtDrop);
    t.Field("sphereCheckRadiusAtClaw", &ClawController::sphereCheckRadiusAtClaw);
    t.Field("clawHolder", &ClawController::clawHolder);
    t.Field("clawHolderSpeed", &ClawController::clawHolderSpeed);
    t.Field("joystick", &ClawController::joystick);
    t.Field("cursor", &ClawController::cursor);
    t.Field("rope", &ClawController::rope);
    t.Field("targetRopeLength", &ClawController::targetRopeLength);
    t.Command("CatchToy", &ClawController::CatchToy);
    t.Command("DropClaw", &ClawController::DropClaw);
    t.Command("PickUpClaw", &ClawController::PickUpClaw);
    t.Command("ReturnToBase", &ClawController::ReturnToBase);
    t.Command("StopClaw", &ClawController::StopClaw);
    t.Command("OpenClaw", &ClawController::OpenClaw);
    t.Command("CloseClaw", &ClawController::CloseClaw);
}

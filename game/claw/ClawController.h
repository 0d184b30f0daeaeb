#pragma once
// The crane claw: steers the holder inside its limits with the joystick,
// starts the catch cycle, and counts the spheres inside its own trigger.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Joystick;
class Rope;
class RopeCursor;
class Transform;
}  // namespace engine

class LevelController;

class ClawController : public engine::Component {
public:
    // Claw Boundaries
    engine::Ref<engine::Transform> clawBoundaryX_Left;
    engine::Ref<engine::Transform> clawBoundaryX_Right;
    engine::Ref<engine::Transform> clawBoundaryZ_Back;
    engine::Ref<engine::Transform> clawBoundaryZ_Forward;
    engine::Ref<engine::Transform> toyBoyndaryZ_Forward;
    float clawHeadSizeX = 0.3f;
    float clawHeadSizeZ = 0.13f;
    // Claw Catch Settings
    engine::Ref<engine::GameObject> claw;
    float clawMinYPosition = 0.0f;
    engine::Ref<engine::Transform> prizeCatcher;
    float dropAndPickClawSpeed = 0.0f;
    float getBackClawSpeed = 0.0f;
    float sphereCheckRadiusAtDrop = 0.0f;
    float sphereCheckRadiusAtClaw = 0.0f;
    // Claw Settings
    engine::Ref<engine::GameObject> clawHolder;
    float clawHolderSpeed = 0.0f;
    engine::Ref<engine::Joystick> joystick;
    // Rope
    engine::Ref<engine::RopeCursor> cursor;
    engine::Ref<engine::Rope> rope;
    float targetRopeLength = 0.0f;

    // Run-time state.
    engine::Ref<engine::Animator> clawAnimator;
    float clawMaxYPostion = 0.0f;
    float startRopeLength = 0.0f;
    float boundaryX_Left = 0.0f;
    float boundaryX_Right = 0.0f;
    float boundaryZ_Back = 0.0f;
    float boundaryZ_Forward = 0.0f;
    bool canMove = true;
    bool stopClaw = false;
    int sphereCount = 0;

    // Fixed values of the catch cycle.
    static constexpr float closeWait = 2.0f;
    static constexpr float checkDepth = 0.5f;
    static constexpr float checkWait = 0.5f;
    // After a delivery over the chute the holder glides back to where the
    // catch began, once the released toy has dropped clear of the fingers.
    static constexpr float glideBackDelay = 0.4f;

    void CatchToy();
    void DropClaw();
    void PickUpClaw();
    void ReturnToBase();
    void StopClaw();
    void OpenClaw();
    void CloseClaw();

    // Whether the running catch is a golden one, and the toy it holds.
    bool GoldenCatch() const { return goldenCatch; }
    engine::GameObject* HeldToy() const { return heldToy.Get(); }

    // Whether a catch cycle is running (canMove is false only then).
    bool IsCatching() const { return !canMove; }
    // Whether CatchToy() would start a catch now: no cycle runs and the claw
    // stands beyond the toy marker.
    bool CanCatch() const;
    // What lies straight below the claw head (ClawRay::Below), found once a
    // frame: the marker and the selection both read it, so they always agree.
    bool Below(engine::RaycastHit& hit) const;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void ClampHolder();
    bool ToyNear(const engine::Vector3& center, float radius) const;
    engine::Vector3 BelowClaw() const;
    engine::Vector3 ClawPosition() const;
    engine::Transform* HolderTransform() const;
    engine::Vector3 HolderPosition() const;
    engine::Vector3 CatcherPosition() const;
    float RopeLength() const;
    void SetRopeLength(float length);
    void CarryStep(const engine::Vector3& direction);
    bool CarryArrived() const;
    bool BeyondToyMarker() const;

    // A golden catch holds the toy it closed on at a fixed place under the
    // claw until the claw opens: its grip cannot slip or tear.
    void GripGolden();
    void ReleaseGolden();
    void TintClaw(bool golden);
    bool goldenCatch = false;
    engine::Ref<engine::GameObject> heldToy;
    engine::Vector3 heldOffset{0, 0, 0};
    std::vector<engine::Color> clawColors;
    mutable long long belowFrame = -1;
    mutable bool belowFound = false;
    mutable engine::RaycastHit belowHit;

    static engine::Routine catchToy(ClawController* self);
    static engine::Routine dropClaw(ClawController* self);
    static engine::Routine pickUpClaw(ClawController* self);
    static engine::Routine returnToBase(ClawController* self);
    static engine::Routine glideBack(ClawController* self, engine::Vector3 to);
};

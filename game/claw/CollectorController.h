#pragma once
// The prize chute: its gates slide open for a toy, and once the toy has
// passed through, effects play, the gates close and the catch is reported.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class LevelController;

class CollectorController : public engine::Component {
public:
    engine::Ref<engine::Transform> rightGate;
    engine::Ref<engine::Transform> leftGate;
    float openDuration = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::Collider>> aboveColliders;

    float rightGateClosePosX = 0.0f;
    float leftGateClosePosX = 0.0f;
    // Open positions: each gate slides aside by its own width, read at start,
    // so an open chute is clear wall to wall. A gate without a collider or a
    // mesh to measure opens to the fixed positions below.
    float rightGateOpenPosX = fixedRightGateOpenPosX;
    float leftGateOpenPosX = fixedLeftGateOpenPosX;

    static constexpr float fixedRightGateOpenPosX = 2.5f;
    static constexpr float fixedLeftGateOpenPosX = -2.5f;
    static constexpr float toyRemoveDelay = 2.0f;
    static constexpr float aboveCollidersLife = 3.0f;
    // A toy inside that has come to rest (on the rim, or on a gate still
    // moving aside) for this long is pushed towards the chute's middle.
    static constexpr float restSpeed = 0.25f;
    static constexpr float restTime = 0.3f;
    static constexpr float slideSpeed = 1.2f;

    struct ToyInside {
        engine::Ref<engine::Collider> collider;
        float enteredAt = 0;  // game time
        float restingFor = 0;
    };
    // The toys now inside the chute's volume, in the order they came.
    const std::vector<ToyInside>& ToysInside() const { return inside; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void MoveGates(float rightX, float leftX);
    void ForgetGone();
    void SlideIn(ToyInside& toy, float step);

    std::vector<ToyInside> inside;
};

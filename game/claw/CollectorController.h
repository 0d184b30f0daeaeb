#pragma once
// The prize chute: its gates slide open for a toy, and once the toy has
// passed through, effects play, the gates close and the catch is reported.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class CollectorController : public engine::Component {
public:
    engine::Ref<engine::Transform> rightGate;
    engine::Ref<engine::Transform> leftGate;
    float openDuration = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::Collider>> aboveColliders;

    float rightGateClosePosX = 0.0f;
    float leftGateClosePosX = 0.0f;

    static constexpr float rightGateOpenPosX = 2.5f;
    static constexpr float leftGateOpenPosX = -2.5f;
    static constexpr float toyRemoveDelay = 2.0f;
    static constexpr float aboveCollidersLife = 3.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void MoveGates(float rightX, float leftX);
};

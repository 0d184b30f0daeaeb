#pragma once
// The prize chute: every prize that falls in pays its value and is removed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace clawmachine {

class Manager_ClawMovement;

class PrizeCatcher_ClawMachine : public engine::Component {
public:
    // Score Settings
    engine::Ref<engine::ParticleSystem> coinExplosion;
    engine::Ref<Manager_ClawMovement> managerClawMachine;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace clawmachine

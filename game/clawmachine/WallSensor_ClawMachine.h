#pragma once
// The sensor on the claw head: touching an inner wall ends the descent.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace clawmachine {

class Manager_ClawMovement;

class WallSensor_ClawMachine : public engine::Component {
public:
    engine::Ref<Manager_ClawMovement> managerClawMovement;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace clawmachine

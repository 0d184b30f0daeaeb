#pragma once
// The volume above the prize chute: tells whether the claw's wall sensor is in it.
#include "engine/core/Component.h"

namespace clawmachine {

class PrizeCatcherDetector_ClawMachine : public engine::Component {
public:
    bool isClawAbovePrizeCatcher = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace clawmachine

/*
 * Keeps one flag in step with trigger events from colliders tagged "WallSensor": enter and stay
 * set it, exit clears it, and other tags leave it alone.
 */
#include "game/clawmachine/PrizeCatcherDetector_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace clawmachine {

namespace {
const char* const ClawSensorTag = "WallSensor";
}

void PrizeCatcherDetector_ClawMachine::OnTriggerEnter(engine::Collider* other) {
    if (other->CompareTag(ClawSensorTag)) isClawAbovePrizeCatcher = true;
}

void PrizeCatcherDetector_ClawMachine::OnTriggerStay(engine::Collider* other) {
    // Staying sets the flag again, so it recovers if one tagged collider leaves while another is
    // still inside.
    if (other->CompareTag(ClawSensorTag)) isClawAbovePrizeCatcher = true;
}

void PrizeCatcherDetector_ClawMachine::OnTriggerExit(engine::Collider* other) {
    if (other->CompareTag(ClawSensorTag)) isClawAbovePrizeCatcher = false;
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::PrizeCatcherDetector_ClawMachine, "PrizeCatcherDetector_ClawMachine") {
    t.Field("isClawAbovePrizeCatcher", &PrizeCatcherDetector_ClawMachine::isClawAbovePrizeCatcher);
}

}  // namespace clawmachine

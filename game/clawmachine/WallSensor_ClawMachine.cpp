/*
 * Sets stopMovement on the claw manager when a collider tagged "InsideWall" enters this trigger.
 * The flag is only set here, not cleared when the collider leaves again.
 */
#include "game/clawmachine/WallSensor_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/clawmachine/Manager_ClawMovement.h"

namespace clawmachine {

void WallSensor_ClawMachine::OnTriggerEnter(engine::Collider* other) {
    if (other->CompareTag("InsideWall")) CLAW_REQUIRE(managerClawMovement).stopMovement = true;
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::WallSensor_ClawMachine, "WallSensor_ClawMachine") {
    t.Field("managerClawMovement", &WallSensor_ClawMachine::managerClawMovement);
}

}  // namespace clawmachine

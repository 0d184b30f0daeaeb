/*
 * Registers the prize component by name, with its coin value as a settable field.
 */
#include "game/clawmachine/Item_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"

namespace clawmachine {

CLAW_REGISTER_COMPONENT_AS(clawmachine::Item_ClawMachine, "Item_ClawMachine") {
    t.Field("value", &Item_ClawMachine::value);
}

}  // namespace clawmachine

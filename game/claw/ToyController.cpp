/*
 * Registers the toy marker, exposing its hint as a named field.
 */
#include "game/claw/ToyController.h"

#include "engine/content/ComponentRegistry.h"

CLAW_REGISTER_COMPONENT(ToyController) { t.Field("hint", &ToyController::hint); }

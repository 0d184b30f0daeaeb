/*
 * Registers the component and exposes Reload as a named command.
 */
#include "game/core/CustomLevelsProvider.h"

#include "engine/content/ComponentRegistry.h"

CLAW_REGISTER_COMPONENT(CustomLevelsProvider) { t.Command("Reload", &CustomLevelsProvider::Reload); }

/*
 * Reads and sets a flag in the current engine; without an engine, reads give false and writes are
 * dropped.
 */
#include "engine/services/DeveloperTools.h"

namespace engine {

bool DeveloperTools::Active() { return Engine::HasCurrent() && Engine::Current().System<DeveloperTools>().active; }

void DeveloperTools::SetActive(bool on) {
    if (Engine::HasCurrent()) Engine::Current().System<DeveloperTools>().active = on;
}

}  // namespace engine

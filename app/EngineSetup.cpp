/*
 * Installs a function that answers the event system's world rays with a physics ray cast.
 */
#include "app/EngineSetup.h"

#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"

namespace app {

void ConfigureEngine(engine::Engine&) {
    engine::EventSystem::SetWorldRaycaster([](const engine::Ray& ray) {
        engine::WorldHit out;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray.origin, ray.direction, hit) && hit.transform) {
            out.object = hit.transform->gameObject;
            out.point = hit.point;
        }
        // After a miss this is still a default WorldHit.
        return out;
    });
}

}  // namespace app

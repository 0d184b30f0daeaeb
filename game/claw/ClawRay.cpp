#include "game/claw/ClawRay.h"

#include "engine/core/Transform.h"

namespace ClawRay {

bool Below(engine::Transform* head, engine::RaycastHit& hit) {
    if (!head) return false;
    engine::Vector3 origin = head->Position();
    // A few of the head's own parts may lie on the way down; each is looked past.
    constexpr int maxSkips = 6;
    for (int i = 0; i < maxSkips; ++i) {
        if (!engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, engine::Physics::Infinity,
                                      engine::Physics::DefaultRaycastLayers, engine::QueryTriggers::Ignore))
            return false;
        if (hit.transform != head && !hit.transform->IsChildOf(head)) return true;
        origin = hit.point + engine::Vector3(0, -0.01f, 0);
    }
    return false;
}

}  // namespace ClawRay

#pragma once
// The plays that win level 1 by hand (keyboard, mouse) aim at the same toy:
// the highest duck the claw can be steered over, past the toy marker.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/claw/ClawController.h"

namespace testing_support {

inline engine::GameObject* ReachableGoalToy(ClawController* claw) {
    const float markerZ = claw->toyBoyndaryZ_Forward->Position().z + 0.08f;
    engine::GameObject* best = nullptr;
    for (engine::GameObject* toy : engine::GameObject::FindGameObjectsWithTag("Toy")) {
        const engine::Vector3 p = toy->transform->Position();
        if (toy->IsDestroyPending() || toy->name != "Duck(Clone)") continue;
        if (p.x < claw->boundaryX_Left || p.x > claw->boundaryX_Right || p.z > claw->boundaryZ_Back ||
            p.z <= std::max(markerZ, claw->boundaryZ_Forward))
            continue;
        if (!best || p.y > best->transform->Position().y) best = toy;
    }
    return best;
}

}  // namespace testing_support

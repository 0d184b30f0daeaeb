#pragma once
// What lies straight below a claw head: the first collider a downward ray
// from the head meets past the head's own parts (its fingers), triggers
// ignored. The claw's marker lies on it and the selection lights it when it
// is a toy; `ClawController::Below` asks it once a frame for both.
#include "engine/physics/Physics.h"

namespace engine {
class Transform;
}

namespace ClawRay {

// False when nothing lies below.
bool Below(engine::Transform* head, engine::RaycastHit& hit);

}  // namespace ClawRay

/*
 * Enters colliders in the physics world while they are enabled, and finds the body each belongs
 * to.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Climbs from the collider's own object through its parents; a disabled Rigidbody is passed over,
// so one further up can still be the answer.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const GameObject* g = gameObject; g; g = g->ParentObject())
        for (auto* rb : g->GetComponents<Rigidbody>())
            if (rb->IsEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() { Engine::Current().System<PhysicsWorld>().AddCollider(this); }
void Collider::OnDisable() { Engine::Current().System<PhysicsWorld>().RemoveCollider(this); }

}  // namespace engine

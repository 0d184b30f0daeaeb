#include "game/clawmachine/PrizeCatcher_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/clawmachine/Item_ClawMachine.h"
#include "game/clawmachine/Manager_ClawMovement.h"
#include "game/level/Album.h"

namespace clawmachine {

void PrizeCatcher_ClawMachine::OnTriggerEnter(engine::Collider* other) {
    auto* prize = other->gameObject->GetComponent<Item_ClawMachine>();
    // A prize leaves the world when destroyed; it must not pay twice in its last frame.
    if (!prize || other->gameObject->IsDestroyPending()) return;
    CLAW_REQUIRE(coinExplosion).Play();
    Manager_ClawMovement& manager = CLAW_REQUIRE(managerClawMachine);
    manager.AddCoins(prize->value);
    manager.OnPrizePaid.Invoke(prize->value);
    Album::Add(Album::KindOf(other->gameObject->name));
    // Out of the physics world at once: a destroyed body stays until the frame
    // ends, a different number of ticks at each frame rate.
    other->gameObject->SetActive(false);
    engine::Object::Destroy(other->gameObject);
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::PrizeCatcher_ClawMachine, "PrizeCatcher_ClawMachine") {
    t.Field("coinExplosion", &PrizeCatcher_ClawMachine::coinExplosion);
    t.Field("managerClawMachine", &PrizeCatcher_ClawMachine::managerClawMachine);
}

}  // namespace clawmachine

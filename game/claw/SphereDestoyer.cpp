/*
 * Passes an entering sphere to its own SphereDestroy once the claw's count exceeds the allowance:
 * at 2 nothing happens, at 3 it bursts, provided its inClaw is set.
 */
#include "game/claw/SphereDestoyer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/claw/ClawController.h"
#include "game/claw/SphereController.h"

void SphereDestoyer::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Sphere")) return;
    if (CLAW_REQUIRE(clawController).sphereCount <= spheresAllowed) return;
    if (auto* sphere = other->GetComponent<SphereController>()) sphere->SphereDestroy();
}

CLAW_REGISTER_COMPONENT(SphereDestoyer) {
    t.Field("clawController", &SphereDestoyer::clawController);
}

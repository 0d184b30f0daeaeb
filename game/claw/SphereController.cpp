/*
 * Trigger contacts with a collider carrying a ClawController set and clear inClaw, and the level's
 * claw-raised event calls SphereDestroy, which does nothing unless that flag is set. The
 * subscription's callback captures this sphere, so OnDestroy has to remove it.
 */
#include "game/claw/SphereController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/physics/Collider.h"
#include "game/claw/ClawController.h"
#include "game/level/LevelController.h"

void SphereController::Start() {
    if (LevelController* level = LevelController::Instance.Get()) {
        // Kept so that OnDestroy unsubscribes from the level that issued the token, whatever
        // Instance holds by then.
        subscribedTo = level;
        clawRaisedToken = level->OnClawRaised.Subscribe(this, [this] { SphereDestroy(); });
    }
}

void SphereController::OnDestroy() {
    if (LevelController* level = subscribedTo.Get()) level->OnClawRaised.Unsubscribe(clawRaisedToken);
}

void SphereController::OnTriggerEnter(engine::Collider* other) {
    if (other && other->GetComponent<ClawController>()) inClaw = true;
}

void SphereController::OnTriggerExit(engine::Collider* other) {
    if (other && other->GetComponent<ClawController>()) inClaw = false;
}

void SphereController::SphereDestroy() {
    if (!inClaw) return;
    // Destruction waits for the end of the frame; a second call meanwhile
    // (the destroyer zone and the raise in one frame) must not burst twice.
    if (gameObject->IsDestroyPending()) return;
    // Parented beside the sphere, not under it, so the sparkles outlive it.
    if (sparkles)
        engine::Instantiate(sparkles, transform->Position(), transform->Rotation(), transform->Parent());
    engine::Object::Destroy(gameObject);
}

CLAW_REGISTER_COMPONENT(SphereController) {
    t.Field("sparkles", &SphereController::sparkles);
    t.Command("SphereDestroy", &SphereController::SphereDestroy);
}

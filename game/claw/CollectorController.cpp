#include "game/claw/CollectorController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameC.h"
#include "game/level/LevelController.h"

void CollectorController::Start() {
    rightGateClosePosX = CLAW_REQUIRE(rightGate).LocalPosition().x;
    leftGateClosePosX = CLAW_REQUIRE(leftGate).LocalPosition().x;
    for (auto& above : aboveColliders)
        if (engine::Collider* c = above.Get()) engine::Object::Destroy(c->gameObject, aboveCollidersLife);
}

// Every start stops the gates where they are, so the latest movement wins.
void CollectorController::MoveGates(float rightX, float leftX) {
    engine::Transform* right = &CLAW_REQUIRE(rightGate);
    engine::Transform* left = &CLAW_REQUIRE(leftGate);
    engine::Tween::Kill(right);
    engine::Tween::Kill(left);
    engine::Tween::LocalMoveX(right, rightX, openDuration);
    engine::Tween::LocalMoveX(left, leftX, openDuration);
}

void CollectorController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Toy")) return;
    MoveGates(rightGateOpenPosX, leftGateOpenPosX);
}

void CollectorController::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("Toy")) return;
    // A toy "leaves" when it or the chute is being removed: a replayed or next
    // level is built where the old one stands, so the old level's toys vanish
    // from inside the new chute. That is no catch, and counting it would win the
    // new level before its first catch.
    if (gameObject->IsDestroyPending() || other->gameObject->IsDestroyPending()) return;
    for (auto& p : particles)
        if (engine::ParticleSystem* system = p.Get()) system->Play();
    MoveGates(rightGateClosePosX, leftGateClosePosX);
    engine::GameObject* toy = other->gameObject;
    engine::Object::Destroy(toy, toyRemoveDelay);
    // A level ends once: a toy arriving after the end changes no count.
    if (GameC* game = GameC::Instance.Get(); game && game->LevelEnded()) return;
    LevelController* level = LevelController::Instance.Get();
    if (!level) return;
    level->ToyCount(false);
    level->ToyCatched(toy->name);
}

CLAW_REGISTER_COMPONENT(CollectorController) {
    t.Field("rightGate", &CollectorController::rightGate);
    t.Field("leftGate", &CollectorController::leftGate);
    t.Field("openDuration", &CollectorController::openDuration);
    t.Field("particles", &CollectorController::particles);
    t.Field("aboveColliders", &CollectorController::aboveColliders);
}

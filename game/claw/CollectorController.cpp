#include "game/claw/CollectorController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameC.h"
#include "game/level/LevelController.h"

namespace {
// A gate's width along its parent's x: its box collider, else its box mesh.
float GateWidth(engine::Transform* gate) {
    float local = 0;
    if (auto* box = gate->gameObject->GetComponent<engine::BoxCollider>()) local = box->size.x;
    else if (auto* mesh = gate->gameObject->GetComponent<engine::MeshRenderer>(); mesh && mesh->shape == engine::MeshShape::Box)
        local = mesh->size.x;
    return std::abs(local * gate->LocalScale().x);
}
}  // namespace

void CollectorController::Start() {
    engine::Transform& right = CLAW_REQUIRE(rightGate);
    engine::Transform& left = CLAW_REQUIRE(leftGate);
    rightGateClosePosX = right.LocalPosition().x;
    leftGateClosePosX = left.LocalPosition().x;
    // Each gate opens by its own width, so the open chute is clear from wall
    // to wall and a toy off-centre falls through; the fixed positions serve
    // a gate whose width is unknown.
    const float rightWidth = GateWidth(&right), leftWidth = GateWidth(&left);
    rightGateOpenPosX = rightWidth > 0 ? rightGateClosePosX + rightWidth : fixedRightGateOpenPosX;
    leftGateOpenPosX = leftWidth > 0 ? leftGateClosePosX - leftWidth : fixedLeftGateOpenPosX;
    if (auto* level = gameObject->GetComponentInParent<LevelController>()) level->SetCoinOrigin(transform);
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

void CollectorController::ForgetGone() {
    std::erase_if(inside, [](const ToyInside& t) {
        engine::Collider* c = t.collider.Get();
        return !c || c->gameObject->IsDestroyPending() || !c->IsActiveAndEnabled();
    });
}

void CollectorController::FixedUpdate() {
    ForgetGone();
    const float step = engine::Time::FixedDeltaTime();
    for (ToyInside& toy : inside) SlideIn(toy, step);
}

// A toy lying still inside the volume is on the rim or a wall's top: it is
// nudged towards the middle, where the open chute lets it fall.
void CollectorController::SlideIn(ToyInside& toy, float step) {
    engine::Collider* c = toy.collider.Get();
    engine::Rigidbody* body = c ? c->AttachedRigidbody() : nullptr;
    if (!body || body->IsKinematic()) return;
    if (glm::length(body->Velocity()) > restSpeed) {
        toy.restingFor = 0;
        return;
    }
    toy.restingFor += step;
    if (toy.restingFor < restTime) return;
    engine::Vector3 toMiddle = transform->Position() - body->Position();
    toMiddle.y = 0;
    const float distance = glm::length(toMiddle);
    const engine::Vector3 push = distance > 1e-3f ? toMiddle / distance * slideSpeed : engine::Vector3(0, 0, 0);
    body->WakeUp();
    body->SetVelocity(engine::Vector3(push.x, -slideSpeed * 0.5f, push.z));
    toy.restingFor = 0;
}

void CollectorController::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Toy")) return;
    ForgetGone();
    const bool known = std::any_of(inside.begin(), inside.end(), [other](const ToyInside& t) { return t.collider.Get() == other; });
    if (!known) inside.push_back({other, static_cast<float>(engine::Time::GameTime()), 0});
    MoveGates(rightGateOpenPosX, leftGateOpenPosX);
}

void CollectorController::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("Toy")) return;
    std::erase_if(inside, [other](const ToyInside& t) { return t.collider.Get() == other; });
    for (auto& p : particles)
        if (engine::ParticleSystem* system = p.Get()) system->Play();
    // The gates close only once the chute is empty, so a second toy still in
    // it falls through too instead of coming to rest on shut gates.
    ForgetGone();
    if (inside.empty()) MoveGates(rightGateClosePosX, leftGateClosePosX);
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

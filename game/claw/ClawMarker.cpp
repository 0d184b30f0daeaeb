#include "game/claw/ClawMarker.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/MeshRenderer.h"
#include "game/claw/ClawController.h"

void ClawMarker::Show(bool on) {
    for (auto* mesh : gameObject->GetComponentsInChildren<engine::MeshRenderer>())
        if (mesh->IsEnabled() != on) mesh->SetEnabled(on);
}

// The ray starts at the claw head and looks past the claw's own fingers and
// whatever it holds up against them, the way the claw itself comes down.
// Where nothing anywhere has moved, been switched or re-parented since the
// last frame's placing (its own included), the ray would find what it found.
void ClawMarker::LateUpdate() {
    const ClawController& claw = CLAW_REQUIRE(clawController);
    const Placed now{engine::Transform::PlacementStamp(), engine::Component::EnableEpoch(),
                     engine::GameObject::HierarchyEpoch(), claw.IsCatching()};
    if (placedValid && now == placedAt) return;
    Place(claw);
    placedAt = {engine::Transform::PlacementStamp(), engine::Component::EnableEpoch(),
                engine::GameObject::HierarchyEpoch(), claw.IsCatching()};
    placedValid = true;
}

void ClawMarker::Place(const ClawController& claw) {
    engine::Transform* head = CLAW_REQUIRE(claw.claw).transform;
    // Aiming is over once a catch runs; the spot would only ride on what the claw lifts.
    if (claw.IsCatching()) {
        Show(false);
        return;
    }
    engine::Vector3 origin = head->Position();
    constexpr int maxSkips = 6;
    for (int i = 0; i < maxSkips; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, engine::Physics::Infinity,
                                      engine::Physics::DefaultRaycastLayers, engine::QueryTriggers::Ignore)) {
            Show(false);
            return;
        }
        if (hit.transform == head || hit.transform->IsChildOf(head)) {
            origin = hit.point + engine::Vector3(0, -0.01f, 0);
            continue;
        }
        transform->SetPosition(hit.point + engine::Vector3(0, lift, 0));
        transform->SetRotation(engine::Quaternion(1, 0, 0, 0));
        Show(true);
        StretchLine(head->Position().y - lineStartBelowClaw);
        return;
    }
    Show(false);
}

void ClawMarker::StretchLine(float fromY) {
    engine::Transform* line = dropLine.Get();
    if (!line) return;
    const float length = fromY - transform->Position().y;
    auto* mesh = line->gameObject->GetComponent<engine::MeshRenderer>();
    if (mesh) mesh->SetEnabled(length > 0.05f);
    if (length <= 0.05f) return;
    line->SetLocalPosition(engine::Vector3(0, length / 2, 0));
    line->SetLocalScale(engine::Vector3(1, length, 1));
}

CLAW_REGISTER_COMPONENT(ClawMarker) {
    t.Field("clawController", &ClawMarker::clawController);
    t.Field("lift", &ClawMarker::lift);
    t.Field("dropLine", &ClawMarker::dropLine);
    t.Field("lineStartBelowClaw", &ClawMarker::lineStartBelowClaw);
}

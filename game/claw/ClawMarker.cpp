/*
 * Places the spot from the claw's shared downward hit after the frame's updates, then stretches
 * the drop line to fill the gap up to the claw. During a catch, or with no hit, its meshes are
 * switched off.
 */
#include "game/claw/ClawMarker.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MeshRenderer.h"
#include "game/claw/ClawController.h"

void ClawMarker::Show(bool on) {
    for (auto* mesh : gameObject->GetComponentsInChildren<engine::MeshRenderer>())
        if (mesh->IsEnabled() != on) mesh->SetEnabled(on);
}

void ClawMarker::LateUpdate() {
    const ClawController& claw = CLAW_REQUIRE(clawController);
    engine::Transform* head = CLAW_REQUIRE(claw.claw).transform;
    // Aiming is over once a catch runs; the spot would only ride on what the claw lifts.
    engine::RaycastHit hit;
    if (claw.IsCatching() || !claw.Below(hit)) {
        Show(false);
        return;
    }
    transform->SetPosition(hit.point + engine::Vector3(0, lift, 0));
    transform->SetRotation(engine::Quaternion(1, 0, 0, 0));
    // Goes before StretchLine: Show also switches on the line's mesh as a child, and StretchLine
    // may then hide it again.
    Show(true);
    StretchLine(head->Position().y - lineStartBelowClaw);
}

void ClawMarker::StretchLine(float fromY) {
    engine::Transform* line = dropLine.Get();
    if (!line) return;
    // With the start at y = 4.4 and the spot at 1.4 the length is 3, so the line is centred 1.5
    // above the spot.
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

#include "game/claw/SelectionController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/claw/ClawController.h"
#include "game/claw/ClawRay.h"
#include "engine/scene/Outline.h"

void SelectionController::SetOutline(engine::Transform* target, bool on) {
    if (auto* outline = target->gameObject->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

// The toy below keeps its highlight while it stays there (switched back on
// should something else have put it out); one that leaves loses it, and the
// new one gets it, in the same frame. The highlight of the toy held is kept
// at hand: the toy under a resting claw stays the same for many frames.
void SelectionController::LateUpdate() {
    engine::Transform* below = ToyBelow();
    engine::Transform* held = _selection.Get();
    if (held && held == below) {
        if (engine::Outline* outline = heldOutline.Get()) {
            if (!outline->IsEnabled()) outline->SetEnabled(true);
        } else {
            SetOutline(held, true);
        }
        return;
    }
    if (held) SetOutline(held, false);
    _selection = below;
    heldOutline = below ? below->gameObject->GetComponent<engine::Outline>() : nullptr;
    if (below) SetOutline(below, true);
}

// Looked at after the frame's motions, as the marker is, and with the
// claw's own ray, so the toy lit is the one the marker lies on.
engine::Transform* SelectionController::ToyBelow() const {
    engine::RaycastHit hit;
    const ClawController* claw = GetComponentInParent<ClawController>();
    const bool found = claw ? claw->Below(hit) : ClawRay::Below(transform, hit);
    if (!found || !hit.transform || !hit.transform->gameObject->CompareTag(selectableTag)) return nullptr;
    return hit.transform;
}

CLAW_REGISTER_COMPONENT(SelectionController) {
    t.Field("selectableTag", &SelectionController::selectableTag);
}

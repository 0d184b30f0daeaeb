#include "game/claw/SelectionController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Outline.h"

void SelectionController::SetOutline(engine::Transform* target, bool on) {
    if (auto* outline = target->gameObject->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

// Switched off and on again within the frame, so a toy that stays below
// keeps its highlight and one that leaves loses it the next frame.
void SelectionController::Update() {
    if (engine::Transform* held = _selection.Get()) SetOutline(held, false);
    _selection = nullptr;
    engine::RaycastHit hit;
    const engine::Vector3 origin = transform->Position() + engine::Vector3(0, -1, 0);
    // Against the world as the last physics step left it: the toys below are
    // where physics put them, and a sync every frame only for the highlight costs more.
    if (!engine::Physics::RaycastAsStepped(origin, -transform->Up(), hit)) return;
    if (!hit.transform || !hit.transform->gameObject->CompareTag(selectableTag)) return;
    SetOutline(hit.transform, true);
    _selection = hit.transform;
}

CLAW_REGISTER_COMPONENT(SelectionController) {
    t.Field("selectableTag", &SelectionController::selectableTag);
}

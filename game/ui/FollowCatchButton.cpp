/*
 * Projects the level's 3D catch button onto the screen and places this UI element there, on
 * enabling and again in each LateUpdate.
 */
#include "game/ui/FollowCatchButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/claw/CatchToyButton.h"
#include "game/level/LevelController.h"

void FollowCatchButton::OnEnable() { Follow(); }
void FollowCatchButton::LateUpdate() { Follow(); }

void FollowCatchButton::Follow() {
    // Looked up on every call, so the button of a newly loaded level is picked up without a
    // subscription.
    LevelController* level = LevelController::Instance.Get();
    CatchToyButton* button = level ? level->GetComponentInChildren<CatchToyButton>() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    if (!button || !camera || !rt) return;
    const engine::Vector3 p = camera->WorldToScreenPoint(button->transform->Position());
    if (p.z <= 0) return;  // behind the camera: leave it where it was
    const float scale = rt->ScaleFactor();
    // The scale divides below, so zero must not get through.
    if (scale <= 0) return;
    const engine::Rect parent = rt->ParentRect();
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Turns screen pixels into the parent's units: x 500 with a parent edge at 100 and a scale of
    // 2 gives 200, before the offset.
    rt->anchoredPosition = (engine::Vector2(p.x, p.y) - parent.Min()) / scale + offset;
}

CLAW_REGISTER_COMPONENT(FollowCatchButton) { t.Field("offset", &FollowCatchButton::offset); }

#pragma once
// Shows where the claw will come down: a flat spot on whatever lies straight
// below the claw head (the top of the pile, a toy, the pit floor), following
// the claw every frame. Sits on an object with a MeshRenderer; hidden when
// nothing is below.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClawController;

class ClawMarker : public engine::Component {
public:
    engine::Ref<ClawController> clawController;
    float lift = 0.08f;  // above the surface, so the spot is never buried in it
    // Optional: a thin line from just below the claw down to the spot, a
    // child of this object standing on it; a cylinder of height 1.
    engine::Ref<engine::Transform> dropLine;
    float lineStartBelowClaw = 0.6f;  // below the claw head, clear of its fingers

    void LateUpdate() override;

private:
    void Show(bool on);
    void StretchLine(float fromY);
};

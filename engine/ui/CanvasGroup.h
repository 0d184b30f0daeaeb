#pragma once
// Fades and locks a whole subtree of UI: its alpha multiplies the alpha of
// every graphic below it; not interactable disables the buttons below; not
// blocking raycasts lets presses pass through its graphics.
#include "engine/core/Component.h"

namespace engine {

// Final: the group walk tells groups by their exact type, without a cast.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the active groups on go and its parents.
    static float GroupAlpha(const GameObject* go);
    static bool GroupsAllowInteraction(const GameObject* go);
    static bool GroupsBlockRaycasts(const GameObject* go);
};

}  // namespace engine

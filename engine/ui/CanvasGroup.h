#pragma once
// Fades and locks a whole subtree of UI: its alpha multiplies the alpha of
// every graphic below it; not interactable disables the buttons below; not
// blocking raycasts lets presses pass through its graphics.
#include <cstdint>
#include <vector>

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

// The groups on an object and its parents, for a control that asks every
// frame: they are looked up again only when the hierarchy or the components
// anywhere change, and their fields are read as they stand at each call.
class CanvasGroupChain {
public:
    // The same answer as CanvasGroup::GroupsAllowInteraction(go).
    bool AllowInteraction(const GameObject* go);

private:
    const GameObject* object = nullptr;
    uint64_t hierarchyEpoch = 0, componentsEpoch = 0;
    std::vector<const CanvasGroup*> groups;  // nearest first
};

}  // namespace engine

/*
 * Combines the canvas groups on an object and its parents, up to the root, into one alpha or one
 * yes/no answer. The static functions walk the hierarchy afresh at each call, while
 * CanvasGroupChain keeps the groups it found until an epoch counter moves. Both ways leave
 * disabled groups out of the answer.
 */
#include "engine/ui/CanvasGroup.h"

#include <typeinfo>

#include "engine/content/ComponentRegistry.h"

namespace engine {

CLAW_REGISTER_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace {
// Asked for every button every frame: the components are looked at in place.
template <class Fn> void ForEachGroup(const GameObject* go, Fn&& fn) {
    // Starts at go itself, so its own group counts; a null go visits nothing and leaves the
    // caller's starting value.
    for (const GameObject* g = go; g; g = g->ParentObject())
        for (const auto& c : g->Components())
            if (c && typeid(*c) == typeid(CanvasGroup)) {
                const auto& group = static_cast<const CanvasGroup&>(*c);
                if (group.IsEnabled()) fn(group);
            }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

bool CanvasGroupChain::AllowInteraction(const GameObject* go) {
    // Must come before the loop over groups: the list holds raw pointers, kept only while neither
    // epoch has moved.
    if (go != object || hierarchyEpoch != GameObject::HierarchyEpoch() || componentsEpoch != GameObject::ComponentsEpoch()) {
        object = go;
        hierarchyEpoch = GameObject::HierarchyEpoch();
        componentsEpoch = GameObject::ComponentsEpoch();
        groups.clear();
        for (const GameObject* g = go; g; g = g->ParentObject())
            for (const auto& c : g->Components())
                if (c && typeid(*c) == typeid(CanvasGroup)) groups.push_back(static_cast<const CanvasGroup*>(c.get()));
    }
    // Disabled groups stay in the list and are skipped here, so switching one on or off needs no
    // new lookup.
    for (const CanvasGroup* g : groups)
        if (g->IsEnabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine

/*
 * Decides when a change to an object or a new component must lead to life cycle callbacks.
 * SetActive and AddComponent compare effective states and leave running or guarding the callbacks
 * to the current Engine, so they rely on one existing. The static lookups filter the engine's
 * object list afresh on each call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string n) { name = std::move(n); }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& n, Transform* parent) {
    return Engine::Current().CreateObject(n, parent);
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform ? transform->Parent() : nullptr;
    return p ? p->gameObject : nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    if (activeEpoch == hierarchyEpoch) return activeCached;
    const GameObject* parent = ParentObject();
    // An object that is off itself does not ask its parent; otherwise the recursion refreshes
    // stale ancestors on the way up.
    activeCached = activeSelf && (!parent || parent->ActiveInHierarchy());
    activeEpoch = hierarchyEpoch;
    return activeCached;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    // Must come between the two queries, or the second would return the answer cached by the
    // first. Under an inactive parent both are false, so turning a child on changes only its flag.
    HierarchyChanged();
    const bool nowActive = ActiveInHierarchy();
    if (wasActive == nowActive || destroyPending) return;
    Engine& e = Engine::Current();
    if (nowActive) e.RunAwakeAndEnable(this);
    else e.RunDisable(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* p = c.get();
    p->gameObject = this;
    p->transform = transform;
    components.push_back(std::move(c));
    Engine::Current().RegisterComponent(p);
    return p;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* p = AttachComponent(std::move(c));
    if (ActiveInHierarchy()) {
        Engine& e = Engine::Current();
        p->awoken = true;
        e.CallGuarded(p, "Awake", [p] { p->Awake(); });
        // Awake may have disabled or destroyed the component, or already led to OnEnable, so all
        // three are checked after it.
        if (p->enabled && !p->destroyed && !p->enableCalled) {
            p->enableCalled = true;
            e.CallGuarded(p, "OnEnable", [p] { p->OnEnable(); });
        }
    }
    return p;
}

void GameObject::CollectDepthFirst(std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    out.push_back(const_cast<GameObject*>(this));
    // Without includeInactive this object is known to be active, so the child's own flag is
    // enough.
    for (Transform* c : transform->Children())
        if (includeInactive || c->gameObject->activeSelf) c->gameObject->CollectDepthFirst(out, includeInactive);
}

GameObject* GameObject::Find(const std::string& n) {
    for (GameObject* g : Engine::Current().AllObjects(false))
        if (g->name == n && !g->destroyPending) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    for (GameObject* g : Engine::Current().AllObjects(false))
        if (g->tag == t && !g->destroyPending) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> r;
    for (GameObject* g : Engine::Current().AllObjects(false))
        if (g->tag == t && !g->destroyPending) r.push_back(g);
    return r;
}

}  // namespace engine

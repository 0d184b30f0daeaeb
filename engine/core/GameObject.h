#pragma once
// A scene object: name, tag, active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene; it lives until destroyed.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    // Defined where Component is complete, since destroying the vector of unique_ptr needs the
    // full type.
    ~GameObject() override;

    Transform* transform = nullptr;
    std::string tag = "Untagged";
    int layer = 0;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* GetScene() const { return scene; }

    // On an active object Awake, and OnEnable if enabled, run before this returns, so fields set
    // through the result come too late for them.
    template <class T, class... A> T* AddComponent(A&&... args);
    Component* AddComponent(std::unique_ptr<Component> c);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts at this object itself and ignores active flags on the way up.
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // For the content loader: attach without running the life cycle yet.
    Component* AttachComponent(std::unique_ptr<Component> c);
    bool IsDestroyPending() const { return destroyPending; }
    GameObject* ParentObject() const;
    // Any activation or re-parenting anywhere makes every cached
    // ActiveInHierarchy answer stale; the frame loop asks it for every component.
    static void HierarchyChanged() { ++hierarchyEpoch; }
    static uint64_t HierarchyEpoch() { return hierarchyEpoch; }
    // Bumped whenever a component joins or leaves any object (objects made
    // and destroyed included): a component looked up on an object, or on its
    // parents, is still the one found while this and HierarchyEpoch() hold.
    static uint64_t ComponentsEpoch() { return componentsEpoch; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name);
    void CollectDepthFirst(std::vector<GameObject*>& out, bool includeInactive) const;

    bool activeSelf = true;
    bool destroyPending = false;
    mutable bool activeCached = false;
    mutable uint64_t activeEpoch = 0;  // 0: never asked
    static inline uint64_t hierarchyEpoch = 1;
    static inline uint64_t componentsEpoch = 1;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* p = c.get();
    // T cannot be deduced from this argument, so the call reaches the unique_ptr overload and not
    // this template again.
    AddComponent(std::move(c));
    return p;
}
template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> r;
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) r.push_back(t);
    return r;
}
template <class T> T* GameObject::GetComponentInChildren(bool inc) const {
    std::vector<GameObject*> all;
    // Empty when this object is inactive and inc is false, so the result is then null even if a
    // component here matches.
    CollectDepthFirst(all, inc);
    for (auto* g : all)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool inc) const {
    std::vector<GameObject*> all;
    CollectDepthFirst(all, inc);
    std::vector<T*> r;
    for (auto* g : all)
        for (auto* t : g->GetComponents<T>()) r.push_back(t);
    return r;
}
template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine

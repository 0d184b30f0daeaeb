#pragma once
// Base of every behaviour attached to a scene object.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct PointerEventData;

class Component : public Object {
public:
    Component();
    ~Component() override;

    const std::string& GetName() const override;
    // The registered type name ("ClawController"); filled in by the registry.
    const std::string& TypeName() const;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }
    bool CompareTag(const std::string& tag) const;

    // Life cycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine stops calling a step a type leaves to these defaults: they
    // mark the component the first time they run. So an override must not
    // call Component's own version of a step.
    virtual void FixedUpdate() { idleSteps |= IdleFixedUpdate; }
    virtual void Update() { idleSteps |= IdleUpdate; }
    virtual void LateUpdate() { idleSteps |= IdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger notifications: this object's trigger, or a trigger it moved into.
    // As with the steps above, the defaults mark the component, and trigger
    // dispatch passes it by from then on.
    virtual void OnTriggerEnter(Collider* other) { idleSteps |= IdleTriggerEnter; }
    virtual void OnTriggerStay(Collider* other) { idleSteps |= IdleTriggerStay; }
    virtual void OnTriggerExit(Collider* other) { idleSteps |= IdleTriggerExit; }
    bool HearsTriggerEnter() const { return !(idleSteps & IdleTriggerEnter); }
    bool HearsTriggerStay() const { return !(idleSteps & IdleTriggerStay); }
    bool HearsTriggerExit() const { return !(idleSteps & IdleTriggerExit); }

    // Pointer notifications for UI elements and 3D colliders under the pointer.
    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    virtual void OnPointerEnter(const PointerEventData& e) {}
    virtual void OnPointerExit(const PointerEventData& e) {}
    virtual void OnPointerClick(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnEndDrag(const PointerEventData& e) {}

    // Sent by the platform when the game goes to the background or quits.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Timed routines hosted by this component.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& run);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Bumped whenever any component is switched on or off.
    static uint64_t EnableEpoch() { return enableEpoch; }

private:
    friend class GameObject;
    friend class Engine;
    static inline uint64_t enableEpoch = 1;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool started = false;
    bool destroyed = false;
    enum : unsigned char {
        IdleFixedUpdate = 1,
        IdleUpdate = 2,
        IdleLateUpdate = 4,
        IdleTriggerEnter = 8,
        IdleTriggerStay = 16,
        IdleTriggerExit = 32
    };
    unsigned char idleSteps = 0;  // steps and notifications this component's type does not override
    size_t engineIndex = static_cast<size_t>(-1);
    size_t stepSlot[3] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1)};
    const std::string* typeName = nullptr;
};

// Names of component types, filled by the registry; used in log messages.
void RegisterTypeName(const std::type_info& type, const std::string& name);
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject->GetComponentsInChildren<T>(inc); }
}  // namespace engine

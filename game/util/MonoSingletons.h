#pragma once
// Base of a component type with one globally reachable instance:
//   class Hud : public MonoSingletons<Hud> { ... };   Hud::Instance()
// The first component created claims the slot; later ones leave it alone and
// stay alive. A destroyed instance counts as empty, so the next one claims it.
// Derived classes that override Awake call MonoSingletons<T>::Awake() first.
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

template <class T>
class MonoSingletons : public engine::Component {
public:
    static T* Instance() {
        T* live = slot.Get();
        if (!live) engine::Log::Info(engine::TypeNameOf(typeid(T)) + " MonoSingletons is null");
        return live;
    }

    void Awake() override {
        if (!slot.Get()) SetInstance(static_cast<T*>(this));
    }

protected:
    MonoSingletons() = default;
    ~MonoSingletons() override = default;

private:
    static void SetInstance(T* value) { slot = value; }
    // Never cleared: the weak slot reads empty once its component is destroyed.
    inline static engine::Ref<T> slot;
};

#pragma once
// Weak handle to an engine object: reads as empty once the target is destroyed.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

std::string DescribeMissing(const Object* owner, const char* field);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ctl(o.ctl), ptr(o.ptr) {}

    Ref& operator=(T* p) { Reset(p); return *this; }

    T* Get() const { return (ctl && ctl->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // True when the reference was once set and its target has since been destroyed.
    bool IsDestroyed() const { return ctl && !ctl->alive; }

    // The target, or a MissingReference naming the component and the field.
    T& Required(const Object* owner, const char* field) const {
        T* p = Get();
        if (!p) throw MissingReference(DescribeMissing(owner, field));
        return *p;
    }

    template <class U>
    Ref<U> Cast() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U> friend class Ref;
    void Reset(T* p) {
        ptr = p;
        if (p) ctl = static_cast<const Object*>(p)->Control(); else ctl.reset();
    }
    std::shared_ptr<ObjectControl> ctl;
    T* ptr = nullptr;
};

// A reference that must be set: Required() with the owner and field name.
#define CLAW_REQUIRE(ref) (ref).Required(this, #ref)

}  // namespace engine

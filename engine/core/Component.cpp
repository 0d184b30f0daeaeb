/*
 * Implements the parts of a component that need the engine or the type name table: names for
 * messages, switching on and off, and hosting routines. SetEnabled makes its life cycle calls
 * through the engine and shares the awoken and enableCalled flags with the engine's activation
 * passes, so neither repeats a step the other has run.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unordered_map<std::type_index, std::string>& TypeNames() {
    // Built on first call, so a registration during static initialisation finds the map ready.
    static std::unordered_map<std::type_index, std::string> m;
    return m;
}
}  // namespace

void RegisterTypeName(const std::type_info& type, const std::string& name) {
    TypeNames()[std::type_index(type)] = name;
}

std::string TypeNameOf(const std::type_info& type) {
    auto it = TypeNames().find(std::type_index(type));
    if (it != TypeNames().end()) return it->second;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string r = (status == 0 && d) ? d : type.name();
    // __cxa_demangle allocates with malloc and leaves freeing to the caller.
    std::free(d);
    // An unregistered "game::Claw" is reported as "Claw".
    auto pos = r.rfind("::");
    return pos == std::string::npos ? r : r.substr(pos + 2);
}

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::GetName() const {
    static const std::string none;
    return gameObject ? gameObject->name : none;
}

const std::string& Component::TypeName() const {
    if (!typeName) {
        // Cached per type on first use; names never change afterwards.
        static std::unordered_map<std::type_index, std::string> cache;
        // typeid gives the type under construction inside a base constructor, so a call from there
        // would fix the wrong name for this object. References into an unordered_map survive
        // rehashing, which keeps the stored pointer valid.
        auto key = std::type_index(typeid(*this));
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, TypeNameOf(typeid(*this))).first;
        const_cast<Component*>(this)->typeName = &it->second;
    }
    return *typeName;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Counted before the early return, so a switch on an inactive object also makes StartPending
    // look again.
    ++enableEpoch;
    if (!gameObject || !gameObject->ActiveInHierarchy() || destroyed) return;
    Engine& e = Engine::Current();
    if (value) {
        if (!awoken) { awoken = true; e.CallGuarded(this, "Awake", [this] { Awake(); }); }
        if (!enableCalled) { enableCalled = true; e.CallGuarded(this, "OnEnable", [this] { OnEnable(); }); }
    } else if (enableCalled) {
        enableCalled = false;
        e.CallGuarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && gameObject && gameObject->ActiveInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const { return gameObject && gameObject->tag == tag; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the object's state is tested; a disabled component on an active object can still start
    // a routine.
    if (!gameObject || !gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '" + GetName() + "' is inactive", this);
        return nullptr;
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& run) {
    if (run) Engine::Current().Routines().Stop(run);
}

void Component::StopAllCoroutines() { Engine::Current().Routines().StopAll(this); }

}  // namespace engine

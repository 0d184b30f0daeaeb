#pragma once
// An action authored in content (a button's click, a toggle's change): a list
// of manual commands on components, plus listeners added by code.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/Event.h"

namespace engine {

struct PersistentCall {
    Ref<Component> target;
    std::string command;
    nlohmann::json arg;
};

class PersistentEvent {
public:
    std::vector<PersistentCall> calls;
    Event<> listeners;

    EventToken AddListener(std::function<void()> fn) { return listeners.Subscribe(std::move(fn)); }
    EventToken AddListener(const Object* owner, std::function<void()> fn) { return listeners.Subscribe(owner, std::move(fn)); }
    void RemoveListener(EventToken t) { listeners.Unsubscribe(t); }
    // Authored calls first, then code listeners; each failure is logged alone.
    void Invoke();
};

template <>
struct Codec<PersistentEvent> {
    static const char* Kind() { return "Action"; }
    static std::string Check(const json& v, CheckContext& ctx);
    static void Apply(const json& v, PersistentEvent& out, ApplyContext& ctx);
    static json Show(const PersistentEvent& e);
};

}  // namespace engine

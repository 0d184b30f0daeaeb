#pragma once
// An authored action that carries a value (a toggle's new state, an input
// field's text). Authored calls without their own "arg" receive the value;
// code listeners get it as their argument.
#include <functional>
#include <vector>

#include "engine/content/PersistentEvent.h"
#include "engine/core/Event.h"

namespace engine {

// Runs one authored call; a missing target is logged, as for plain actions.
void InvokePersistentCall(const PersistentCall& call, const nlohmann::json& value);

template <class T>
class ValueEvent {
public:
    std::vector<PersistentCall> calls;
    Event<T> listeners;

    EventToken AddListener(std::function<void(T)> fn) { return listeners.Subscribe(std::move(fn)); }
    EventToken AddListener(const Object* owner, std::function<void(T)> fn) { return listeners.Subscribe(owner, std::move(fn)); }
    void RemoveListener(EventToken t) { listeners.Unsubscribe(t); }
    void Invoke(T value) {
        for (auto& call : calls) InvokePersistentCall(call, nlohmann::json(value));
        listeners.Invoke(value);
    }
};

template <class T>
struct Codec<ValueEvent<T>> {
    static const char* Kind() { return "Action"; }
    static std::string Check(const json& v, CheckContext& ctx) { return Codec<PersistentEvent>::Check(v, ctx); }
    static void Apply(const json& v, ValueEvent<T>& out, ApplyContext& ctx) {
        PersistentEvent tmp;
        Codec<PersistentEvent>::Apply(v, tmp, ctx);
        out.calls = std::move(tmp.calls);
    }
    static json Show(const ValueEvent<T>& e) {
        PersistentEvent tmp;
        tmp.calls = e.calls;
        return Codec<PersistentEvent>::Show(tmp);
    }
};

}  // namespace engine

#pragma once
// Multicast event. Listeners run in subscription order over a snapshot taken
// when the event is raised; a listener that throws is logged and the others run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

using EventToken = uint64_t;

void ReportListenerFailure(const char* what, const std::shared_ptr<ObjectControl>& owner);

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler fn) { return Add(std::move(fn), nullptr); }
    // The listener is skipped (and dropped) once its owner is destroyed, so a
    // component that forgets to unsubscribe never gets called after its death.
    EventToken Subscribe(const Object* owner, Handler fn) {
        return Add(std::move(fn), owner ? owner->Control() : nullptr);
    }
    void Unsubscribe(EventToken token) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->token == token) { listeners.erase(it); return; }
    }
    void Clear() { listeners.clear(); }
    size_t Count() const { return listeners.size(); }

    void Invoke(Args... args) {
        if (listeners.empty()) return;
        auto snapshot = listeners;
        bool dropDead = false;
        for (auto& l : snapshot) {
            if (l.owner && !l.owner->alive) { dropDead = true; continue; }
            try {
                l.fn(args...);
            } catch (const std::exception& e) {
                ReportListenerFailure(e.what(), l.owner);
            } catch (...) {
                ReportListenerFailure("unknown failure", l.owner);
            }
        }
        if (dropDead)
            std::erase_if(listeners, [](const Listener& l) { return l.owner && !l.owner->alive; });
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Listener {
        EventToken token;
        Handler fn;
        std::shared_ptr<ObjectControl> owner;
    };
    EventToken Add(Handler fn, std::shared_ptr<ObjectControl> owner) {
        EventToken t = ++nextToken;
        listeners.push_back({t, std::move(fn), std::move(owner)});
        return t;
    }
    std::vector<Listener> listeners;
    EventToken nextToken = 0;
};

}  // namespace engine

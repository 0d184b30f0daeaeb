#pragma once
// A started (or startable) timed routine together with the component that
// hosts it, so callers can stop it later without keeping the host around.
//
// Items live in shared_ptrs, the way the helpers hand them out. Construction
// never starts: a constructor cannot dispatch to a derived Start(), so
// Create() does the construct-then-start that the helpers rely on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CoroutineItem : public std::enable_shared_from_this<CoroutineItem> {
public:
    CoroutineItem(engine::Component* host, engine::Routine routine);
    // Shares host and routine object of `other`; not its run.
    CoroutineItem(const CoroutineItem& other);
    CoroutineItem& operator=(const CoroutineItem&) = delete;
    virtual ~CoroutineItem() = default;

    static std::shared_ptr<CoroutineItem> Create(engine::Component* host, engine::Routine routine, bool start = true);

    virtual void Start();
    void Stop();
    // The current run; empty before Start() and once the finished run has been let go.
    engine::RoutineHandle Handle() const { return handle.lock(); }

    engine::Ref<engine::Component> host;
    engine::Routine routine;

protected:
    engine::Component& RequireHost() const;
    // Watched, not owned: a chain's wrapper run owns its item, and an owning
    // handle here would close that loop and keep both alive forever.
    std::weak_ptr<engine::RoutineRun> handle;
};

/*
 * Binds a routine to the component that runs it, so the run can be started and stopped through one
 * object.
 */
#include "game/util/CoroutineItem.h"

CoroutineItem::CoroutineItem(engine::Component* h, engine::Routine r) : host(h), routine(std::move(r)) {}

CoroutineItem::CoroutineItem(const CoroutineItem& other)
    : std::enable_shared_from_this<CoroutineItem>(), host(other.host), routine(other.routine) {}

std::shared_ptr<CoroutineItem> CoroutineItem::Create(engine::Component* host, engine::Routine routine, bool start) {
    auto item = std::make_shared<CoroutineItem>(host, std::move(routine));
    if (start) item->Start();
    return item;
}

engine::Component& CoroutineItem::RequireHost() const {
    engine::Component* h = host.Get();
    if (!h) throw engine::MissingReference("Timed routine has no host component");
    return *h;
}

void CoroutineItem::Start() { handle = RequireHost().StartCoroutine(routine); }

void CoroutineItem::Stop() {
    // Locking fails before the first start and after the run is gone, so stopping then does
    // nothing. A vanished host is tolerated here, whereas Start() throws for it.
    engine::RoutineHandle run = handle.lock();
    if (!run) return;
    if (engine::Component* h = host.Get()) h->StopCoroutine(run);
}

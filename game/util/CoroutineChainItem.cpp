/*
 * Runs routines one after another by wrapping each in a coroutine that waits for it and then
 * starts the linked item. Create starts an item only if it heads the chain, and Then returns the
 * new link so calls can be strung together. Ownership runs forward, and a running wrapper holds
 * its own item.
 */
#include "game/util/CoroutineChainItem.h"

using engine::Routine;
using engine::RoutineHandle;

namespace {
// Runs the item's own routine as a separate run and waits for it, so stopping
// the wrapper leaves that routine running and only cancels what follows.
Routine ChainWrapper(std::shared_ptr<CoroutineChainItem> item) {
    engine::Component* host = item->host.Get();
    if (!host) throw engine::MissingReference("Timed routine chain lost its host component");
    RoutineHandle own = host->StartCoroutine(item->routine);
    co_await own;
    // Read only once the routine has ended, so a link added while it runs is still started.
    if (item->nextCoroutine) item->nextCoroutine->Start();
}
}  // namespace

CoroutineChainItem::CoroutineChainItem(engine::Component* h, engine::Routine r) : CoroutineItem(h, std::move(r)) {}
CoroutineChainItem::CoroutineChainItem(const CoroutineItem& other) : CoroutineItem(other) {}
// Only the base part is copied; the new item begins with no next item and no parent.
CoroutineChainItem::CoroutineChainItem(const CoroutineChainItem& other) : CoroutineItem(other) {}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Create(engine::Component* host, engine::Routine routine,
                                                               bool head) {
    auto item = std::make_shared<CoroutineChainItem>(host, std::move(routine));
    if (head) item->Start();
    return item;
}

void CoroutineChainItem::Start() {
    // Needs an item already owned by a shared_ptr, as Create provides; otherwise shared_from_this
    // throws.
    auto self = std::static_pointer_cast<CoroutineChainItem>(shared_from_this());
    handle = RequireHost().StartCoroutine(ChainWrapper(self));
}

std::shared_ptr<CoroutineChainItem> CoroutineChainItem::Then(const std::shared_ptr<CoroutineItem>& next) {
    if (!next) throw std::invalid_argument("Then needs an item to follow");
    // The item may already be running from its creation; only the linked copy should run, and only
    // when its turn comes.
    next->Stop();
    auto link = std::make_shared<CoroutineChainItem>(*next);
    // An item has one successor, so a second Then on the same item replaces the first link. Chain
    // on the returned link instead.
    nextCoroutine = link;
    link->parrentCoroutine = std::static_pointer_cast<CoroutineChainItem>(shared_from_this());
    return link;
}

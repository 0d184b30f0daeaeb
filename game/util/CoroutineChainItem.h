#pragma once
// A routine that starts the next item of its chain once it has ended:
//   CoroutineTemplate::ScaleTo(host, true, hand, small, 0.5f)
//       ->Then(CoroutineTemplate::LerpCoroutine(host, 1.0f, 0, 1, setPivot))
//       ->Then(CoroutineTemplate::WaitAndDoCoroutine(host, 1.0f, done));
// A running chain keeps itself alive; hold the head yourself while it is not started.
#include <memory>

#include "game/util/CoroutineItem.h"

class CoroutineChainItem : public CoroutineItem {
public:
    CoroutineChainItem(engine::Component* host, engine::Routine routine);
    CoroutineChainItem(const CoroutineItem& other);
    CoroutineChainItem(const CoroutineChainItem& other);

    // Starts at once only when this item heads its chain.
    static std::shared_ptr<CoroutineChainItem> Create(engine::Component* host, engine::Routine routine, bool head);

    void Start() override;
    // Stops `next`, links a chain copy of it behind this item and returns the copy.
    std::shared_ptr<CoroutineChainItem> Then(const std::shared_ptr<CoroutineItem>& next);
    void Inherit(const std::shared_ptr<CoroutineChainItem>& parent) { parrentCoroutine = parent; }
    std::shared_ptr<CoroutineChainItem> ParrentCoroutine() const { return parrentCoroutine.lock(); }

    std::shared_ptr<CoroutineChainItem> nextCoroutine;

private:
    // Weak: the parent owns this item through nextCoroutine.
    std::weak_ptr<CoroutineChainItem> parrentCoroutine;
};

// Trigger enter / stay / exit, found in Bullet's contact manifolds after each step.
#include <algorithm>
#include <span>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

enum class TriggerCall { Enter, Stay, Exit };

// Every component of the collider's object hears it, and those of the body
// it belongs to (`body`, the collider's attached one) when that is another object.
bool Hears(const Component* c, TriggerCall call) {
    switch (call) {
    case TriggerCall::Enter: return c->HearsTriggerEnter();
    case TriggerCall::Stay: return c->HearsTriggerStay();
    case TriggerCall::Exit: return c->HearsTriggerExit();
    }
    return true;
}

void Notify(Collider* self, Rigidbody* body, Collider* other, TriggerCall call) {
    GameObject* targets[2] = {self->gameObject, body && body->gameObject != self->gameObject ? body->gameObject : nullptr};
    for (GameObject* g : targets) {
        if (!g) continue;
        // A snapshot, as a listener may add or remove components; a few
        // pairs stay every step, so the usual handful lives on the stack.
        // Components whose type leaves this call to the default are passed by.
        constexpr size_t Inline = 16;
        Component* inlineList[Inline];
        std::vector<Component*> heapList;
        const size_t all = g->Components().size();
        Component** list = inlineList;
        if (all > Inline) {
            heapList.resize(all);
            list = heapList.data();
        }
        size_t n = 0;
        for (size_t i = 0; i < all; ++i)
            if (Component* c = g->Components()[i].get(); Hears(c, call)) list[n++] = c;
        for (Component* c : std::span(list, n)) {
            if (!c->IsAlive() || !c->IsActiveAndEnabled() || c == c->transform) continue;
            switch (call) {
            case TriggerCall::Enter: Engine::Current().CallGuarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); }); break;
            case TriggerCall::Stay: Engine::Current().CallGuarded(c, "OnTriggerStay", [&] { c->OnTriggerStay(other); }); break;
            case TriggerCall::Exit: Engine::Current().CallGuarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); }); break;
            }
        }
    }
}

std::pair<uint64_t, uint64_t> KeyOf(Collider* a, Collider* b) {
    return {std::min(a->Sequence(), b->Sequence()), std::max(a->Sequence(), b->Sequence())};
}

}  // namespace

Rigidbody* PhysicsWorld::Impl::BodyOf(const ObjectRec* rec) {
    if (rec->body) return rec->body->rb;
    SingleRec* s = rec->owner;
    // Which body a collider belongs to changes only with the hierarchy or the set of bodies.
    const uint64_t v = GameObject::HierarchyEpoch();
    if (v != s->attachedVersion || s->attachedBodies != bodiesEpoch) {
        s->attached = s->collider->AttachedRigidbody();
        s->attachedVersion = v;
        s->attachedBodies = bodiesEpoch;
    }
    return s->attached;
}

void PhysicsWorld::Impl::DispatchTriggers() {
    std::map<std::pair<uint64_t, uint64_t>, TriggerPair> now;
    // The pairs touching now, read from the contacts of triggers.
    auto read = [&] {
        for (btPersistentManifold* m : triggerContacts) {
            auto* r0 = static_cast<const ObjectRec*>(m->getBody0()->getUserPointer());
            auto* r1 = static_cast<const ObjectRec*>(m->getBody1()->getUserPointer());
            if (!r0 || !r1 || (!r0->trigger && !r1->trigger)) continue;
            int touching = 0;
            while (touching < m->getNumContacts() && m->getContactPoint(touching).getDistance() > 0) ++touching;
            if (touching == m->getNumContacts()) continue;
            // A body's own trigger does not report the body's other colliders.
            if (Rigidbody* rb = BodyOf(r0); rb && rb == BodyOf(r1)) continue;
            for (int j = touching; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > 0) continue;
                Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
                Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b) continue;
                TriggerPair pair{a, b, BodyOf(r0), BodyOf(r1)};
                if (a->Sequence() > b->Sequence()) pair = TriggerPair{b, a, pair.bodyB, pair.bodyA};
                now[KeyOf(a, b)] = pair;
            }
        }
    };
    auto live = [this](const TriggerPair& p) { return registered.count(p.a) && registered.count(p.b); };
    if (triggerPairsCurrent) {
        // The same pairs as last time: each stays. A snapshot, as a listener
        // may end pairs (a collider switched off leaves at once).
        staying.clear();
        for (auto& entry : triggerPairs) staying.push_back(entry.second);
        for (const TriggerPair& pair : staying) {
            if (live(pair)) Notify(pair.a, pair.bodyA, pair.b, TriggerCall::Stay);
            if (live(pair)) Notify(pair.b, pair.bodyB, pair.a, TriggerCall::Stay);
        }
        return;
    }
    read();
    const auto before = std::move(triggerPairs);
    triggerPairs = now;
    triggerPairsCurrent = true;
    for (auto& [key, pair] : now) {
        const TriggerCall call = before.count(key) ? TriggerCall::Stay : TriggerCall::Enter;
        if (live(pair)) Notify(pair.a, pair.bodyA, pair.b, call);
        if (live(pair)) Notify(pair.b, pair.bodyB, pair.a, call);
    }
    // Pairs of an earlier step: their bodies are looked up afresh.
    for (auto& [key, pair] : before) {
        if (now.count(key)) continue;
        if (live(pair)) Notify(pair.a, pair.a->AttachedRigidbody(), pair.b, TriggerCall::Exit);
        if (live(pair)) Notify(pair.b, pair.b->AttachedRigidbody(), pair.a, TriggerCall::Exit);
    }
}

// A collider that leaves the world (disabled, deactivated, destroyed) leaves
// every trigger it was in, at once, while it can still be looked at.
void PhysicsWorld::Impl::ExitPairsOf(Collider* c) {
    triggerPairsCurrent = false;
    std::vector<TriggerPair> gone;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->second.a == c || it->second.b == c) { gone.push_back(it->second); it = triggerPairs.erase(it); }
        else ++it;
    }
    for (const TriggerPair& p : gone) {
        Collider* other = p.a == c ? p.b : p.a;
        if (!registered.count(other)) continue;
        // Only a side that stays hears it: when a whole tree is removed (a level
        // torn down with a toy resting in its chute) nothing inside it reacts.
        if (!other->gameObject->IsDestroyPending()) Notify(other, other->AttachedRigidbody(), c, TriggerCall::Exit);
        if (!c->gameObject->IsDestroyPending()) Notify(c, c->AttachedRigidbody(), other, TriggerCall::Exit);
    }
}

}  // namespace engine

// The claw's grip: closed fingers that touch a dynamic body from opposite
// sides hold it to the claw head with a soft, breakable constraint. Friction
// alone between kinematic fingers and a body slips in Bullet.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GripFinger.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float TouchSlack = 0.01f;      // a finger this close counts as touching
constexpr float OppositeBelow = -0.3f;   // cosine between two fingers' sides of the body
constexpr float TearDistance = 0.15f;    // a held body dragged this far off its hold is lost

struct FingerState {
    GripFinger* finger = nullptr;
    BodyRec* head = nullptr;
    size_t part = 0;
    float closure = 0;
};

struct GroupState {
    std::string name;
    std::vector<FingerState> fingers;
    float closure = 0;  // mean of the fingers
};

struct Touch {
    BodyRec* body = nullptr;
    std::vector<std::pair<size_t, btVector3>> points;  // finger index, world point
};

// Contacts of one finger's shape with dynamic bodies other than its own.
struct FingerProbe : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const BodyRec* head = nullptr;
    size_t finger = 0;
    std::vector<Touch>* touches = nullptr;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > TouchSlack) return 0;
        const bool otherIsB = w0->getCollisionObject() == probe;
        const btCollisionObject* other = otherIsB ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* rec = static_cast<const ObjectRec*>(other->getUserPointer());
        if (!rec || !rec->body || rec->body == head || rec->body->kinematic || rec->body->parts.empty()) return 0;
        const btVector3 p = otherIsB ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        auto it = std::find_if(touches->begin(), touches->end(), [rec](const Touch& t) { return t.body == rec->body; });
        if (it == touches->end()) { touches->push_back(Touch{rec->body, {}}); it = touches->end() - 1; }
        it->points.push_back({finger, p});
        return 0;
    }
};

bool FromOppositeSides(const Touch& t, const btVector3& up, size_t* a, size_t* b) {
    const btVector3 c = t.body->body->getWorldTransform().getOrigin();
    for (size_t i = 0; i < t.points.size(); ++i)
        for (size_t j = i + 1; j < t.points.size(); ++j) {
            if (t.points[i].first == t.points[j].first) continue;
            btVector3 di = t.points[i].second - c, dj = t.points[j].second - c;
            di -= up * di.dot(up);
            dj -= up * dj.dot(up);
            if (di.length2() < 1e-8f || dj.length2() < 1e-8f) continue;
            if (di.normalized().dot(dj.normalized()) < OppositeBelow) { *a = t.points[i].first; *b = t.points[j].first; return true; }
        }
    return false;
}

}  // namespace

float GripFinger::Closure() const {
    const Quaternion open = math::Euler(openEuler), closed = math::Euler(closedEuler);
    auto angle = [](const Quaternion& x, const Quaternion& y) {
        return 2.0f * std::acos(std::clamp(std::fabs(glm::dot(x, y)), 0.0f, 1.0f));
    };
    const float span = angle(open, closed);
    if (span < 1e-5f) return 1.0f;
    return std::clamp(1.0f - angle(transform->LocalRotation(), closed) / span, 0.0f, 1.0f);
}

// Nothing held, nothing slipped and every finger open: no group can hold,
// release or take anything, so the fingers' colliders need not be looked up.
bool PhysicsWorld::Impl::GripsIdle() const {
    if (!grips.empty() || !slipped.empty()) return false;
    float lowest = 1.0f, widest = 0.0f;
    for (const GripFinger* f : fingers) {
        if (!f->IsActiveAndEnabled()) continue;
        lowest = std::min(lowest, f->minClosure);
        widest = std::max(widest, f->Closure());
    }
    return widest < lowest;
}

void PhysicsWorld::Impl::UpdateGrips(float dt) {
    if (GripsIdle()) return;
    std::vector<GroupState> groups;
    for (GripFinger* f : fingers) {
        if (!f->IsActiveAndEnabled()) continue;
        Collider* col = nullptr;
        for (Collider* c : f->gameObject->GetComponents<Collider>())
            if (!c->isTrigger && registered.count(c)) { col = c; break; }
        BodyRec* head = col ? FindBody(col->AttachedRigidbody()) : nullptr;
        if (!head) continue;
        auto part = std::find_if(head->parts.begin(), head->parts.end(), [col](auto& p) { return p.collider == col; });
        if (part == head->parts.end()) continue;
        auto g = std::find_if(groups.begin(), groups.end(), [f](auto& s) { return s.name == f->group; });
        if (g == groups.end()) { groups.push_back(GroupState{f->group, {}, 0}); g = groups.end() - 1; }
        g->fingers.push_back(FingerState{f, head, static_cast<size_t>(part - head->parts.begin()), f->Closure()});
    }
    for (auto& g : groups) {
        float sum = 0;
        for (auto& f : g.fingers) sum += f.closure;
        g.closure = g.fingers.empty() ? 0 : sum / static_cast<float>(g.fingers.size());
    }
    auto groupOf = [&groups](const std::string& name) -> GroupState* {
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& s) { return s.name == name; });
        return it == groups.end() ? nullptr : &*it;
    };

    // Held bodies: opened, torn off, or a weak grip that has run out.
    for (size_t i = grips.size(); i-- > 0;) {
        Grip& grip = *grips[i];
        GroupState* g = groupOf(grip.group);
        const GripFinger* first = g ? g->fingers.front().finger : nullptr;
        if (!g || g->closure < first->minClosure) { ReleaseGrip(i, false); continue; }
        const btVector3 onHeld = grip.held->body->getWorldTransform() * grip.joint->getPivotInA();
        const btVector3 onHead = grip.head->body->getWorldTransform() * grip.joint->getPivotInB();
        if (onHeld.distance(onHead) > TearDistance) { ReleaseGrip(i, true); continue; }
        // Still closing is not weak yet; a partial pose at rest is.
        if (g->closure < first->firmClosure && g->closure <= grip.lastClosure + 1e-5f) {
            grip.weakTime += dt;
            if (grip.weakTime >= first->weakHoldSeconds) { grip.lastClosure = g->closure; ReleaseGrip(i, true); continue; }
        } else if (g->closure >= first->firmClosure) {
            grip.weakTime = 0;
        }
        grip.lastClosure = g->closure;
    }
    // Open fingers may take again what slipped from them.
    for (auto it = slipped.begin(); it != slipped.end();) {
        GroupState* g = groupOf(it->first);
        if (!g || g->closure < g->fingers.front().finger->minClosure) it = slipped.erase(it);
        else ++it;
    }

    for (auto& g : groups) {
        const GripFinger* first = g.fingers.front().finger;
        if (g.closure < first->minClosure) continue;
        std::vector<Touch> touches;
        for (size_t k = 0; k < g.fingers.size(); ++k) {
            const FingerState& fs = g.fingers[k];
            if (fs.closure < first->minClosure) continue;
            ColliderPart& part = fs.head->parts[fs.part];
            btCollisionObject probe;
            probe.setCollisionShape(part.shape.get());
            probe.setWorldTransform(fs.head->body->getWorldTransform() * part.local);
            FingerProbe cb;
            cb.probe = &probe;
            cb.head = fs.head;
            cb.finger = k;
            cb.touches = &touches;
            world.contactTest(&probe, cb);
        }
        for (const Touch& t : touches) {
            BodyRec* head = g.fingers.front().head;
            const bool held = std::any_of(grips.begin(), grips.end(), [&](auto& gr) { return gr->held == t.body; });
            auto& lost = slipped[g.name];
            if (held || std::find(lost.begin(), lost.end(), t.body) != lost.end()) continue;
            const btVector3 up = head->body->getWorldTransform().getBasis().getColumn(1);
            size_t fa = 0, fb = 0;
            if (!FromOppositeSides(t, up, &fa, &fb)) continue;
            float force = 0;
            std::vector<size_t> counted;
            for (auto& [k, p] : t.points)
                if (std::find(counted.begin(), counted.end(), k) == counted.end()) {
                    counted.push_back(k);
                    force += g.fingers[k].finger->gripForce;
                }
            auto grip = std::make_unique<Grip>();
            grip->head = head;
            grip->held = t.body;
            grip->group = g.name;
            grip->lastClosure = g.closure;
            const btVector3 anchor = t.body->body->getWorldTransform().getOrigin();
            const btVector3 inHead = head->body->getWorldTransform().inverse() * anchor;
            grip->joint = std::make_unique<btPoint2PointConstraint>(*t.body->body, *head->body, btVector3(0, 0, 0), inHead);
            grip->joint->m_setting.m_tau = 0.3f;
            grip->joint->m_setting.m_damping = 1.0f;
            // The hold pulls with at most the fingers' force; a heavier load
            // sags away from it until it tears off.
            grip->joint->m_setting.m_impulseClamp = force * dt;
            // The held body no longer collides with the claw, so fingers cannot squeeze it out.
            world.addConstraint(grip->joint.get(), true);
            // Contacts found before the grip would otherwise keep pushing it.
            for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
                btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
                const bool pair = (pm->getBody0() == head->body.get() && pm->getBody1() == t.body->body.get()) ||
                                  (pm->getBody1() == head->body.get() && pm->getBody0() == t.body->body.get());
                if (pair) pm->clearManifold();
            }
            t.body->body->activate(true);
            grips.push_back(std::move(grip));
        }
    }
}

void PhysicsWorld::Impl::ReleaseGrip(size_t i, bool slip) {
    Grip& g = *grips[i];
    world.removeConstraint(g.joint.get());
    g.held->body->activate(true);
    if (slip) slipped[g.group].push_back(g.held);
    grips.erase(grips.begin() + static_cast<std::ptrdiff_t>(i));
}

void PhysicsWorld::Impl::ReleaseGripsOf(BodyRec* b) {
    for (size_t i = grips.size(); i-- > 0;)
        if (grips[i]->head == b || grips[i]->held == b) ReleaseGrip(i, false);
    for (auto& [name, list] : slipped) std::erase(list, b);
}

}  // namespace engine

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

namespace {

// The enabled fingers by group, each with the head body it is a part of and
// how far it is closed; a group's closure is the mean of its fingers'.
std::vector<GroupState> FingerGroups(PhysicsWorld::Impl& w) {
    std::vector<GroupState> groups;
    for (GripFinger* f : w.fingers) {
        if (!f->IsActiveAndEnabled()) continue;
        Collider* col = nullptr;
        for (Collider* c : f->gameObject->GetComponents<Collider>())
            if (!c->isTrigger && w.registered.count(c)) { col = c; break; }
        BodyRec* head = col ? w.FindBody(col->AttachedRigidbody()) : nullptr;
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
    return groups;
}

GroupState* GroupNamed(std::vector<GroupState>& groups, const std::string& name) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](auto& s) { return s.name == name; });
    return it == groups.end() ? nullptr : &*it;
}

// Held bodies are let go when their fingers open, when the load tears them
// off, or when a weak grip has held as long as it may.
void LetGoOfHeld(PhysicsWorld::Impl& w, std::vector<GroupState>& groups, float dt) {
    for (size_t i = w.grips.size(); i-- > 0;) {
        Grip& grip = *w.grips[i];
        GroupState* g = GroupNamed(groups, grip.group);
        const GripFinger* first = g ? g->fingers.front().finger : nullptr;
        if (!g || g->closure < first->minClosure) { w.ReleaseGrip(i, false); continue; }
        const btVector3 onHeld = grip.held->body->getWorldTransform() * grip.joint->getPivotInA();
        const btVector3 onHead = grip.head->body->getWorldTransform() * grip.joint->getPivotInB();
        if (onHeld.distance(onHead) > TearDistance) { w.ReleaseGrip(i, true); continue; }
        // Still closing is not weak yet; a partial pose at rest is.
        if (g->closure < first->firmClosure && g->closure <= grip.lastClosure + 1e-5f) {
            grip.weakTime += dt;
            if (grip.weakTime >= first->weakHoldSeconds) { grip.lastClosure = g->closure; w.ReleaseGrip(i, true); continue; }
        } else if (g->closure >= first->firmClosure) {
            grip.weakTime = 0;
        }
        grip.lastClosure = g->closure;
    }
}

// Open fingers may take again what slipped from them.
void ForgetSlippedOfOpenGroups(PhysicsWorld::Impl& w, std::vector<GroupState>& groups) {
    for (auto it = w.slipped.begin(); it != w.slipped.end();) {
        GroupState* g = GroupNamed(groups, it->first);
        if (!g || g->closure < g->fingers.front().finger->minClosure) it = w.slipped.erase(it);
        else ++it;
    }
}

// The dynamic bodies the group's closed fingers touch, with the points of touch.
std::vector<Touch> TouchesOf(PhysicsWorld::Impl& w, const GroupState& g) {
    const GripFinger* first = g.fingers.front().finger;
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
        w.world.contactTest(&probe, cb);
    }
    return touches;
}

// A body the group may take: not held already, not slipped from these
// fingers since they last opened, and touched from opposite sides.
bool MayTake(PhysicsWorld::Impl& w, const GroupState& g, const Touch& t) {
    const bool held = std::any_of(w.grips.begin(), w.grips.end(), [&](auto& gr) { return gr->held == t.body; });
    auto& lost = w.slipped[g.name];
    if (held || std::find(lost.begin(), lost.end(), t.body) != lost.end()) return false;
    const btVector3 up = g.fingers.front().head->body->getWorldTransform().getBasis().getColumn(1);
    size_t fa = 0, fb = 0;
    return FromOppositeSides(t, up, &fa, &fb);
}

// The force of the fingers that touch the body, each counted once.
float TouchingForce(const GroupState& g, const Touch& t) {
    float force = 0;
    std::vector<size_t> counted;
    for (auto& [k, p] : t.points)
        if (std::find(counted.begin(), counted.end(), k) == counted.end()) {
            counted.push_back(k);
            force += g.fingers[k].finger->gripForce;
        }
    return force;
}

void TakeHold(PhysicsWorld::Impl& w, const GroupState& g, const Touch& t, float dt) {
    BodyRec* head = g.fingers.front().head;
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
    grip->joint->m_setting.m_impulseClamp = TouchingForce(g, t) * dt;
    // The held body no longer collides with the claw, so fingers cannot squeeze it out.
    w.world.addConstraint(grip->joint.get(), true);
    // Contacts found before the grip would otherwise keep pushing it.
    for (int m = 0; m < w.dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* pm = w.dispatcher.getManifoldByIndexInternal(m);
        const bool pair = (pm->getBody0() == head->body.get() && pm->getBody1() == t.body->body.get()) ||
                          (pm->getBody1() == head->body.get() && pm->getBody0() == t.body->body.get());
        if (pair) pm->clearManifold();
    }
    t.body->body->activate(true);
    w.grips.push_back(std::move(grip));
}

}  // namespace

void PhysicsWorld::Impl::UpdateGrips(float dt) {
    if (GripsIdle()) return;
    std::vector<GroupState> groups = FingerGroups(*this);
    LetGoOfHeld(*this, groups, dt);
    ForgetSlippedOfOpenGroups(*this, groups);
    for (const GroupState& g : groups) {
        if (g.closure < g.fingers.front().finger->minClosure) continue;
        for (const Touch& t : TouchesOf(*this, g))
            if (MayTake(*this, g, t)) TakeHold(*this, g, t, dt);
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

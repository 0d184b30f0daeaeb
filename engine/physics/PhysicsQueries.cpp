// Sphere overlap and ray casts.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Answers sphere overlaps and ray casts against the Bullet world without syncing it first. Where a
// query wants current placements, the overlay names world objects to skip and gives stands for
// colliders whose records are out of date; each stand is tested through a temporary object. World
// and stands feed the same callback, so one found list or one closest hit covers both. Raycast
// puts a small memo in front of CastRay, and the Physics functions forward to the current engine's
// PhysicsWorld.
bool Accepts(const Collider* c, int layerMask, QueryTriggers triggers) {
    if (!c) return false;
    if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
    // The & 31 keeps the shift inside an int, so layer 33 tests the same bit as layer 1. The test
    // is != 0 because the bit of layer 31 makes the result negative.
    return (layerMask & (1 << (c->gameObject->layer & 31))) != 0;
}

// World objects a query skips: their records are tested where they stand now.
bool Skipped(const QueryOverlay* overlay, const btBroadphaseProxy* proxy) {
    return overlay && !overlay->skipped.empty() &&
           overlay->skipped.count(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// A stand-in collision object for one stand, outside the world.
struct StandObject {
    // The object keeps a pointer to rec in this same struct, so a StandObject must stay where it
    // was built until its test is over.
    btCollisionObject object;
    ObjectRec rec;
    StandObject(const QueryStand& s, PhysicsWorld::Impl* w) {
        // With the collider set as the record's single one, ColliderOf returns it whatever child
        // index Bullet reports.
        rec = ObjectRec{nullptr, s.collider, s.collider->isTrigger, nullptr, w};
        object.setCollisionShape(const_cast<btCollisionShape*>(s.shape));
        object.setWorldTransform(s.pose);
        object.setUserPointer(&rec);
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* w = nullptr;
    const QueryOverlay* overlay = nullptr;
    const btCollisionObject* probe = nullptr;
    int layerMask = Physics::AllLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !Skipped(overlay, proxy) && ContactResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // A positive distance is a gap between the surfaces; touching, at 0, counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either side of the pair, and the child index must be taken from
        // the other side.
        const bool otherIsB = w0->getCollisionObject() == probe;
        Collider* c = otherIsB ? w->ColliderOf(w1->getCollisionObject(), i1) : w->ColliderOf(w0->getCollisionObject(), i0);
        // One collider can give several contact points, so it is added only once.
        if (Accepts(c, layerMask, triggers) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

struct NearestRay : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* w = nullptr;
    const QueryOverlay* overlay = nullptr;
    int layerMask = Physics::DefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !Skipped(overlay, proxy) && RayResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet passes the child's index as the triangle index. With -1,
        // ColliderOf falls back to the body's first part.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = w->ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction keeps the ray at its length, so a refused collider does
        // not hide what lies behind it. On equal fractions the earlier hit stays.
        if (!Accepts(c, layerMask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggers triggers) {
    const QueryOverlay& overlay = impl->OverlayForQuery();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb;
    cb.w = impl.get();
    cb.overlay = &overlay;
    cb.probe = &probe;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    impl->world.contactTest(&probe, cb);
    // Stands are outside the world, so contactTest cannot meet them; each is paired with the probe
    // by hand.
    for (const QueryStand& s : overlay.stands) {
        if (!Accepts(s.collider, layerMask, triggers)) continue;
        StandObject stand(s, impl.get());
        impl->world.contactPairTest(&probe, &stand.object, cb);
    }
    // Sorted by registration number, so the result does not depend on the order in which Bullet
    // reports contacts.
    std::sort(cb.found.begin(), cb.found.end(), [](Collider* a, Collider* b) { return a->Sequence() < b->Sequence(); });
    return cb.found;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggers triggers, bool current) {
    const float len = glm::length(direction);
    // Written as !(maxDistance > 0) so that NaN is refused too. On this return hit is left
    // untouched.
    if (len < 1e-8f || !(maxDistance > 0)) return false;
    Impl& w = *impl;
    const QueryOverlay* overlay = current ? &w.OverlayForQuery() : nullptr;
    // Rays through records moved since the last sync are cast afresh, not remembered.
    if (overlay && !overlay->Empty()) return CastRay(origin, direction / len, hit, maxDistance, layerMask, triggers, overlay);
    // Remembered rays hold only for one world version and one hierarchy: a hit also stores the
    // attached rigidbody, which can change with a new parent.
    if (w.raysVersion != w.worldVersion || w.raysHierarchy != GameObject::HierarchyEpoch()) {
        w.rays.clear();
        w.raysVersion = w.worldVersion;
        w.raysHierarchy = GameObject::HierarchyEpoch();
    }
    for (auto m = w.rays.begin(); m != w.rays.end(); ++m) {
        // Directions are compared as passed, before normalising, so (0,0,1) and (0,0,2) are
        // remembered separately.
        if (m->origin != origin || m->direction != direction || m->maxDistance != maxDistance ||
            m->layerMask != layerMask || m->triggers != triggers)
            continue;
        // Layers and trigger flags are read, not watched: a remembered hit
        // that no longer qualifies is cast afresh.
        if (m->found && !Accepts(m->hit.collider, layerMask, triggers)) {
            w.rays.erase(m);
            break;
        }
        if (m->found) hit = m->hit;
        return m->found;
    }
    // Here the overlay is either empty or not wanted, so both kinds of call see the same world and
    // can share the memo.
    const bool found = CastRay(origin, direction / len, hit, maxDistance, layerMask, triggers, nullptr);
    constexpr size_t MaxRays = 8;  // a frame's few rays (the marker looks past the claw's own parts)
    // The oldest entry goes first, however often it was used: a ninth ray pushes out the first.
    if (w.rays.size() == MaxRays) w.rays.erase(w.rays.begin());
    w.rays.push_back(RayMemo{origin, direction, maxDistance, layerMask, triggers, found, found ? hit : RaycastHit{}});
    return found;
}

// The direction must have unit length, as the hit distance is worked out as a fraction of reach.
bool PhysicsWorld::CastRay(const Vector3& origin, const Vector3& dir, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers, const QueryOverlay* overlay) {
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        // "No limit" reaches just past everything in the world, and everything standing elsewhere now.
        auto reachPast = [&](const btVector3& lo, const btVector3& hi) {
            // The three bits of i pick low or high per axis: i = 5 gives high x, low y, high z. A
            // farthest corner 12 away makes reach 13.
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
                reach = std::max(reach, glm::length(corner - origin) + 1.0f);
            }
        };
        // Reset first, since the maximum with an infinite reach would stay infinite.
        reach = 1.0f;
        btVector3 lo, hi;
        impl->broadphase.getBroadphaseAabb(lo, hi);
        reachPast(lo, hi);
        if (overlay)
            for (const QueryStand& s : overlay->stands) {
                s.shape->getAabb(s.pose, lo, hi);
                reachPast(lo, hi);
            }
    }
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    NearestRay cb;
    cb.w = impl.get();
    cb.overlay = overlay;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    impl->world.rayTest(from, to, cb);
    if (overlay) {
        const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        // The callback still holds the closest fraction from the world, so a stand replaces that
        // hit only when it is nearer.
        for (const QueryStand& s : overlay->stands) {
            if (!Accepts(s.collider, layerMask, triggers)) continue;
            StandObject stand(s, impl.get());
            btCollisionWorld::rayTestSingle(fromPose, toPose, &stand.object, s.shape, s.pose, cb);
        }
    }
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->AttachedRigidbody();
    hit.transform = cb.collider->transform;
    // With a reach of 40, a fraction of 0.25 is a distance of 10.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(cb.normal));
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggers triggers) {
    return Engine::Current().System<PhysicsWorld>().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return Engine::Current().System<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::RaycastAsStepped(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                               int layerMask, QueryTriggers triggers) {
    // The final false leaves the overlay out, so moves since the last sync are not seen.
    return Engine::Current().System<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, triggers,
                                                            false);
}

float Physics::DampingForDrag(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    // Bullet scales velocity by (1 - damping)^step, so this makes each step divide it by 1 + step
    // * drag. Drag 1 at step 0.02 gives 1 - (1/1.02)^50, about 0.63.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + step * drag), 1.0f / step), 0.0f, 1.0f);
}

Vector3 Physics::Gravity() { return Engine::Current().System<PhysicsWorld>().Gravity(); }
// The world also passes the value to built bodies that use gravity and wakes them, so sleeping
// ones react.
void Physics::SetGravity(const Vector3& g) { Engine::Current().System<PhysicsWorld>().SetGravity(g); }

}  // namespace engine

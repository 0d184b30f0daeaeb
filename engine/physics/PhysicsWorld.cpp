#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GripFinger.h"
#include "engine/physics/PhysicsStepHook.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p)); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

namespace {

constexpr int StaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int KinematicMask = btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);

Vector3 AbsScale(const Vector3& s) { return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)); }

float Positive(float v) { return std::max(v, 1e-4f); }

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, const Vector3& scale) {
    const Vector3 s = AbsScale(scale);
    const int axis = std::clamp(d.direction, 0, 2);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    switch (d.kind) {
    case ShapeKind::Box: {
        const Vector3 h = d.size * s * 0.5f;
        return std::make_unique<btBoxShape>(btVector3(Positive(h.x), Positive(h.y), Positive(h.z)));
    }
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(Positive(d.radius * std::max({s.x, s.y, s.z})));
    case ShapeKind::Capsule: {
        const float r = Positive(d.radius * across);
        const float mid = std::max(d.height * along - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, mid);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, mid);
        return std::make_unique<btCapsuleShape>(r, mid);
    }
    case ShapeKind::Cylinder: {
        Vector3 h(d.radius * across);
        h[axis] = d.height * along * 0.5f;
        const btVector3 half(Positive(h.x), Positive(h.y), Positive(h.z));
        if (axis == 0) return std::make_unique<btCylinderShapeX>(half);
        if (axis == 2) return std::make_unique<btCylinderShapeZ>(half);
        return std::make_unique<btCylinderShape>(half);
    }
    case ShapeKind::ConvexHull: {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& p : d.points) hull->addPoint(ToBt(p * scale), false);
        // Bullet grows hulls by their margin; keep the authored outline.
        hull->setMargin(0.005f);
        hull->recalcLocalAabb();
        return hull;
    }
    }
    return nullptr;
}

// A hull needs four points to have a volume; a broken one still gets a speck
// of a shape, so the object keeps working, and the author hears of it.
std::unique_ptr<btCollisionShape> ShapeFor(const Collider* c, const ShapeDesc& d, const Vector3& scale) {
    if (d.kind == ShapeKind::ConvexHull && d.points.size() < 4) {
        Log::Error("MeshCollider on '" + c->transform->Path() + "' needs at least 4 points, it has " +
                       std::to_string(d.points.size()),
                   c);
        return std::make_unique<btSphereShape>(1e-3f);
    }
    return MakeShape(d, scale);
}

// The collider's shape frame in the world: its transform's position and
// rotation with the scaled centre applied (scale itself goes into the shape).
btTransform ColliderPose(const Collider* c, const ShapeDesc& d) {
    const Transform* t = c->transform;
    const Quaternion q = t->Rotation();
    return ToBt(t->Position() + q * (d.center * t->LossyScale()), q);
}

btTransform BodyPose(const Rigidbody* rb) { return ToBt(rb->transform->Position(), rb->transform->Rotation()); }

float DampingFor(float drag) { return Physics::DampingForDrag(drag, Time::FixedDeltaTime()); }

bool IsSolid(const Collider* c) { return !c->isTrigger; }

// Two surfaces meet with the mean of their friction and bounciness, so a
// bouncy ball also bounces on a plain floor (Bullet multiplies by default).
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// --- set-up ----------------------------------------------------------------

// Bullet's contact hooks are process-wide; each manifold is routed to the
// world its objects belong to (a bare Bullet world's objects carry none).
PhysicsWorld::Impl* TriggerWorldOf(const btPersistentManifold* m) {
    auto* r0 = static_cast<const ObjectRec*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<const ObjectRec*>(m->getBody1()->getUserPointer());
    if (!r0 || !r1 || (!r0->trigger && !r1->trigger)) return nullptr;
    return r0->world;
}

void OnContactStarted(btPersistentManifold* const& m) {
    if (PhysicsWorld::Impl* w = TriggerWorldOf(m)) {
        w->triggerContacts.insert(m);
        w->triggerPairsCurrent = false;
    }
}

void OnContactEnded(btPersistentManifold* const& m) {
    if (PhysicsWorld::Impl* w = TriggerWorldOf(m)) {
        w->triggerContacts.erase(m);
        w->triggerPairsCurrent = false;
    }
}

// Bullet keeps its contact hooks, surface rules and sleep delay for the whole
// process; each world puts ours in before it steps, so another world made in
// between (a bare one in a benchmark) changes nothing here.
void InstallRules() {
    gContactStartedCallback = &OnContactStarted;
    gContactEndedCallback = &OnContactEnded;
    gCalculateCombinedFrictionCallback = &MeanFriction;
    gCalculateCombinedRestitutionCallback = &MeanRestitution;
    gDeactivationTime = Physics::SleepSeconds;
}

}  // namespace

bool OwnBodyFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Bullet's own group and mask rule first.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    auto* ra = static_cast<const ObjectRec*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    auto* rb = static_cast<const ObjectRec*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    if (!ra || !rb || (!ra->trigger && !rb->trigger)) return true;
    Rigidbody* body = world->BodyOf(ra);
    return !body || body != world->BodyOf(rb);
}

PhysicsWorld::Impl::Impl() {
    ownBodyFilter.world = this;
    world.getPairCache()->setOverlapFilterCallback(&ownBodyFilter);
    InstallRules();
    world.setGravity(btVector3(0, -9.81f, 0));
    // Resting static geometry keeps its bounds; moved colliders refresh their own.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& g : grips) world.removeConstraint(g->joint.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& s : singles) world.removeCollisionObject(s->object.get());
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl->world.getGravity()); }
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl->world.setGravity(ToBt(g));
    for (auto& b : impl->bodies)
        if (b->body && b->rb->useGravity) { b->body->setGravity(ToBt(g)); b->body->activate(true); }
}

// --- registration ------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    Impl& w = *impl;
    w.queryStale = true;
    w.Changed();
    if (!w.registered.insert(c).second) return;
    c->sequence = w.nextSequence++;
    w.pending.push_back(c);
}

// Shapes are built at the next step or query, so code that adds a collider
// and then sets its size gets the size it set.
void PhysicsWorld::Impl::BuildPending() {
    auto list = std::move(pending);
    pending.clear();
    for (Collider* c : list) {
        if (!registered.count(c)) continue;
        Rigidbody* rb = c->AttachedRigidbody();
        if (c->isTrigger || !rb) MakeSingle(c);
        else if (BodyRec* b = FindBody(rb)) b->dirty = true;
        // Otherwise the body claims it when it is enabled.
    }
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    Impl& w = *impl;
    w.queryStale = true;
    w.Changed();
    if (!w.registered.count(c)) return;
    w.ExitPairsOf(c);
    w.registered.erase(c);
    std::erase(w.pending, c);
    w.DropSingle(c);
    for (auto& b : w.bodies)
        for (auto& p : b->parts)
            if (p.collider == c) { w.RebuildBody(*b); return; }
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& w = *impl;
    w.queryStale = true;
    w.Changed();
    if (w.FindBody(rb)) return;
    ++w.bodiesEpoch;
    w.Restructured();
    // Solid colliders that were static until now join the body.
    for (Collider* c : rb->gameObject->GetComponentsInChildren<Collider>())
        if (w.registered.count(c) && IsSolid(c) && c->AttachedRigidbody() == rb) w.DropSingle(c);
    auto b = std::make_unique<BodyRec>();
    b->rb = rb;
    w.bodies.push_back(std::move(b));
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& w = *impl;
    w.queryStale = true;
    w.Changed();
    auto it = std::find_if(w.bodies.begin(), w.bodies.end(), [rb](auto& b) { return b->rb == rb; });
    if (it == w.bodies.end()) return;
    ++w.bodiesEpoch;
    w.Restructured();
    BodyRec& b = **it;
    w.ReleaseGripsOf(&b);
    if (b.inWorld) {
        w.WakeTouching(b.body.get());
        w.world.removeRigidBody(b.body.get());
    }
    std::vector<Collider*> orphans;
    for (auto& p : b.parts) orphans.push_back(p.collider);
    w.bodies.erase(it);
    // A body switched off leaves its colliders behind as static ones.
    for (Collider* c : orphans)
        if (w.registered.count(c) && !c->gameObject->IsDestroyPending() && c->gameObject->ActiveInHierarchy()) {
            Rigidbody* other = c->AttachedRigidbody();
            if (!other || other == rb) w.MakeSingle(c);
            else if (BodyRec* ob = w.FindBody(other)) ob->dirty = true;
        }
}

void PhysicsWorld::AddFinger(GripFinger* f) {
    if (std::find(impl->fingers.begin(), impl->fingers.end(), f) == impl->fingers.end()) impl->fingers.push_back(f);
}
void PhysicsWorld::RemoveFinger(GripFinger* f) { std::erase(impl->fingers, f); }
void PhysicsWorld::AddHook(PhysicsStepHook* h) { impl->hooks.push_back(h); }
void PhysicsWorld::RemoveHook(PhysicsStepHook* h) { std::erase(impl->hooks, h); }

BodyRec* PhysicsWorld::Impl::FindBody(const Rigidbody* rb) const {
    if (!rb) return nullptr;
    for (auto& b : bodies)
        if (b->rb == rb) return b.get();
    return nullptr;
}

BodyRec& PhysicsWorld::Impl::EnsureBody(Rigidbody* rb) {
    if (!pending.empty()) BuildPending();
    BodyRec* b = FindBody(rb);
    if (!b) {
        auto nb = std::make_unique<BodyRec>();
        nb->rb = rb;
        bodies.push_back(std::move(nb));
        b = bodies.back().get();
        Restructured();
    }
    if (b->dirty) RebuildBody(*b);
    return *b;
}

// --- bodies ----------------------------------------------------------------

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
    Changed();
    Restructured();
    Rigidbody* rb = b.rb;
    btVector3 linVel(0, 0, 0), angVel(0, 0, 0);
    if (b.body) {
        linVel = b.body->getLinearVelocity();
        angVel = b.body->getAngularVelocity();
        ReleaseGripsOf(&b);
        if (b.inWorld) {
            // Its shape changes or goes: what rests on it must look again.
            WakeTouching(b.body.get());
            world.removeRigidBody(b.body.get());
        }
        b.inWorld = false;
    }
    b.parts.clear();
    b.compound.reset();
    const btTransform pose = BodyPose(rb);
    const btTransform inv = pose.inverse();
    for (Collider* c : rb->gameObject->GetComponentsInChildren<Collider>()) {
        if (!registered.count(c) || !IsSolid(c) || c->AttachedRigidbody() != rb) continue;
        const ShapeDesc d = c->Describe();
        ColliderPart part;
        part.collider = c;
        part.shape = ShapeFor(c, d, c->transform->LossyScale());
        part.local = inv * ColliderPose(c, d);
        part.relVersion = c->transform->Version() - rb->transform->Version();
        b.parts.push_back(std::move(part));
    }
    btCollisionShape* shape = nullptr;
    const bool direct = b.parts.size() == 1 && b.parts[0].collider->gameObject == rb->gameObject &&
                        b.parts[0].collider->Describe().center == Vector3(0);
    if (direct) {
        shape = b.parts[0].shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (auto& p : b.parts) b.compound->addChildShape(p.local, p.shape.get());
        shape = b.compound.get();
    }
    b.motion.pose = pose;
    btRigidBody::btRigidBodyConstructionInfo info(0, &b.motion, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.rec = ObjectRec{&b, nullptr, false, nullptr, this};
    b.body->setUserPointer(&b.rec);
    if (!b.parts.empty()) {
        b.body->setFriction(b.parts[0].collider->friction);
        b.body->setRestitution(b.parts[0].collider->bounciness);
    } else {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    if (rb->continuous && !b.parts.empty()) {
        btVector3 center;
        btScalar radius;
        shape->getBoundingSphere(center, radius);
        b.body->setCcdMotionThreshold(radius * 0.5f);
        b.body->setCcdSweptSphereRadius(radius * 0.4f);
    }
    b.version = rb->transform->Version();
    b.scale = rb->transform->LossyScale();
    b.dirty = false;
    b.kinematic = !rb->isKinematic;  // forces ApplyKinematic to set everything up
    ApplyKinematic(b);
    b.body->setLinearVelocity(linVel);
    b.body->setAngularVelocity(angVel);
}

void PhysicsWorld::Impl::ApplyKinematic(BodyRec& b) {
    Changed();
    Rigidbody* rb = b.rb;
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    ReleaseGripsOf(&b);
    btRigidBody& body = *b.body;
    const btTransform pose = BodyPose(rb);
    b.kinematic = rb->isKinematic;
    // Only a kinematic body reads its motion state (its target pose, each
    // step); on a dynamic one Bullet would only write poses nobody reads.
    body.setMotionState(b.kinematic ? &b.motion : nullptr);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        body.setSleepingThresholds(Physics::SleepLinearSpeed, Physics::SleepAngularSpeed);
    }
    b.motion.pose = pose;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // Mass first: Bullet files a body added with none as static for good.
    ApplyProps(b);
    if (b.kinematic) world.addRigidBody(&body, btBroadphaseProxy::KinematicFilter, KinematicMask);
    else world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.version = rb->transform->Version();
}

static BodyProps PropsOf(const Rigidbody* rb) {
    BodyProps p;
    p.mass = rb->mass;
    p.drag = rb->drag;
    p.angularDrag = rb->angularDrag;
    p.useGravity = rb->useGravity;
    // Read for every body every step: bits by shifts, not a loop.
    p.freeze = int(rb->freezePositionX) | int(rb->freezePositionY) << 1 | int(rb->freezePositionZ) << 2 |
               int(rb->freezeRotationX) << 3 | int(rb->freezeRotationY) << 4 | int(rb->freezeRotationZ) << 5;
    return p;
}

void PhysicsWorld::Impl::ApplyProps(BodyRec& b) {
    b.settingsSeen.valid = false;  // applied from the fields as they stand now
    const BodyProps p = PropsOf(b.rb);
    b.props = p;
    btRigidBody& body = *b.body;
    if (!b.kinematic) {
        btVector3 inertia(0, 0, 0);
        const float mass = std::max(p.mass, 1e-4f);
        if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        if (b.parts.empty() || inertia.length2() <= 0) inertia = btVector3(1, 1, 1) * (0.1f * mass);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
    }
    body.setDamping(DampingFor(p.drag), DampingFor(p.angularDrag));
    auto bit = [&p](int i) { return (p.freeze & (1 << i)) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(bit(0), bit(1), bit(2)));
    body.setAngularFactor(btVector3(bit(3), bit(4), bit(5)));
    if (!p.useGravity) {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    } else {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    }
    body.activate(true);
}

namespace {

// The settings fields of a body lie together, from mass to freezeRotationZ
// (three floats, then nine switches); compared as bytes, a body whose
// settings nobody wrote costs a few instructions a step, where reading and
// comparing each field costs tens.
constexpr size_t SettingsSize = 3 * sizeof(float) + 9 * sizeof(bool);
static_assert(SettingsSize <= SettingsBytes::Capacity);

const unsigned char* SettingsOf(const Rigidbody* rb) {
    return reinterpret_cast<const unsigned char*>(&rb->mass);
}

// Whether the fields lie as SettingsSize says (they do unless someone moves them).
bool SettingsTogether(const Rigidbody* rb) {
    const auto* end = reinterpret_cast<const unsigned char*>(&rb->freezeRotationZ) + sizeof(bool);
    return end - SettingsOf(rb) == static_cast<std::ptrdiff_t>(SettingsSize);
}

}  // namespace

// Bytes that are as they were when last compared are settings the world
// already holds: the body's kinematic switch and properties were applied
// from them (ApplyKinematic and ApplyProps always take the fields as they
// stand). Any other bytes are compared field by field, as Bullet is told only
// of a real change.
void PhysicsWorld::Impl::SyncSettings(BodyRec& b) {
    const unsigned char* now = SettingsOf(b.rb);
    if (b.settingsSeen.valid && std::memcmp(now, b.settingsSeen.bytes, SettingsSize) == 0) return;
    if (b.rb->isKinematic != b.kinematic) ApplyKinematic(b);
    else if (PropsOf(b.rb) != b.props) ApplyProps(b);
    if (!SettingsTogether(b.rb)) return;
    std::memcpy(b.settingsSeen.bytes, now, SettingsSize);
    b.settingsSeen.valid = true;
}

void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
    Rigidbody* rb = b.rb;
    Transform* t = rb->transform;
    const uint64_t v = t->Version();
    // A scale change is a placement change, so a body whose placement was
    // already seen needs no scale read (a matrix walk up the hierarchy).
    if (v != b.scaleSeen) {
        b.scaleSeen = v;
        if (t->LossyScale() != b.scale) { RebuildBody(b); return; }
    }
    SyncSettings(b);
    if (v != b.version) {
        Changed();
        const btTransform pose = BodyPose(rb);
        b.motion.pose = pose;
        if (!b.kinematic) {
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        world.updateSingleAabb(b.body.get());
        b.version = v;
    }
    // Children that moved inside the body (claw fingers posed by animation).
    if (!b.compound) return;
    bool moved = false;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderPart& p = b.parts[i];
        const uint64_t rel = p.collider->transform->Version() - v;
        if (rel == p.relVersion) continue;
        p.relVersion = rel;
        const ShapeDesc d = p.collider->Describe();
        p.local = BodyPose(rb).inverse() * ColliderPose(p.collider, d);
        b.compound->updateChildTransform(static_cast<int>(i), p.local, false);
        moved = true;
    }
    if (moved) {
        Changed();
        b.compound->recalculateLocalAabb();
        b.body->activate(true);
        world.updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        if (b->kinematic || !b->inWorld || !b->body->isActive()) continue;
        Changed();
        const btTransform& t = b->body->getWorldTransform();
        b->rb->transform->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        b->version = b->rb->transform->Version();
    }
}

// A body that falls asleep gets its exact bounds back in the broadphase:
// bounds only grow while things move, and in a resting pile grown bounds
// pair (and join into one island) bodies that do not touch.
void PhysicsWorld::Impl::FitSleepers() {
    for (auto& b : bodies) {
        if (b->kinematic || !b->inWorld) continue;
        const bool asleep = b->body->getActivationState() == ISLAND_SLEEPING;
        if (asleep && !b->asleep) {
            FitBounds(*b->body);
            Changed();  // its last step's move is not written back
        }
        b->asleep = asleep;
    }
}

// A trigger that did not move in this step rests (a sphere's core with its
// sleeping sphere, the pit's zones, the idle claw's sensor): Bullet then skips
// its pairs with sleeping or static objects, which keep the contacts of the
// step that last tested them, so what was inside still stays inside and
// nothing leaves while both sides rest. Pairs with anything awake are still
// tested, so what moves in (the claw, a falling toy) is heard. A rested
// trigger wakes when it moves, or when a static one could newly touch it.
void PhysicsWorld::Impl::RestTriggers() {
    for (auto& sr : singles) {
        if (!sr->collider->isTrigger) continue;
        if (sr->moved) {
            sr->moved = false;
            continue;
        }
        if (sr->object->getActivationState() == ISLAND_SLEEPING) continue;
        FitBounds(*sr->object);
        sr->object->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::Impl::WakeTrigger(SingleRec& s) {
    s.moved = true;
    if (s.object->getActivationState() == ISLAND_SLEEPING) s.object->forceActivationState(DISABLE_DEACTIVATION);
}

// Statics are asleep, so a rested trigger would never test one that appears
// in it or moves: it has to look again.
void PhysicsWorld::Impl::WakeTriggers() {
    for (auto& sr : singles)
        if (sr->collider->isTrigger) WakeTrigger(*sr);
}

// The object's exact bounds with the contact margin Bullet adds to bounds it computes itself.
void PhysicsWorld::Impl::FitBounds(btCollisionObject& o) {
    if (!o.getBroadphaseHandle()) return;
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    broadphase.setAabbForceUpdate(o.getBroadphaseHandle(), lo - pad, hi + pad, &dispatcher);
}

// --- static and trigger colliders ----------------------------------------------

void PhysicsWorld::Impl::MakeSingle(Collider* c) {
    DropSingle(c);
    Changed();
    Restructured();
    auto s = std::make_unique<SingleRec>();
    s->collider = c;
    s->object = std::make_unique<btCollisionObject>();
    s->rec = ObjectRec{nullptr, c, c->isTrigger, s.get(), this};
    s->object->setUserPointer(&s->rec);
    s->version = ~0ull;
    SyncSingle(*s);
    int flags = c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT
                             : btCollisionObject::CF_STATIC_OBJECT;
    s->object->setCollisionFlags(flags);
    s->object->setFriction(c->friction);
    s->object->setRestitution(c->bounciness);
    if (c->isTrigger) {
        // Awake for its first step, so what already lies inside is found
        // (it rests from then on while it does not move: see RestTriggers).
        s->object->forceActivationState(DISABLE_DEACTIVATION);
        s->moved = true;
        world.addCollisionObject(s->object.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        s->filteredBody = BodyOf(&s->rec);
        s->filteredVersion = GameObject::HierarchyEpoch();
        s->filteredBodies = bodiesEpoch;
    } else {
        world.addCollisionObject(s->object.get(), btBroadphaseProxy::StaticFilter, StaticMask);
        // Asleep for good, as Bullet files a mass-0 body: a pair with a sleeping
        // body on both sides is never tested, so a resting pile costs nothing.
        s->object->forceActivationState(ISLAND_SLEEPING);
    }
    singles.push_back(std::move(s));
    if (!c->isTrigger) WakeTriggers();
}

void PhysicsWorld::Impl::DropSingle(Collider* c) {
    auto it = std::find_if(singles.begin(), singles.end(), [c](auto& s) { return s->collider == c; });
    if (it == singles.end()) return;
    Changed();
    Restructured();
    // A body asleep on a removed floor falls, not hangs in the air.
    if (!c->isTrigger) WakeTouching((*it)->object.get());
    world.removeCollisionObject((*it)->object.get());
    singles.erase(it);
}

void PhysicsWorld::Impl::SyncSingle(SingleRec& s) {
    Collider* c = s.collider;
    const uint64_t v = c->transform->Version();
    if (v == s.version) return;
    Changed();
    const bool first = s.version == ~0ull;
    s.version = v;
    const ShapeDesc d = c->Describe();
    const Vector3 scale = c->transform->LossyScale();
    if (first || scale != s.scale) {
        s.scale = scale;
        s.shape = ShapeFor(c, d, scale);
        s.object->setCollisionShape(s.shape.get());
    }
    s.object->setWorldTransform(ColliderPose(c, d));
    if (first) return;
    world.updateSingleAabb(s.object.get());
    // Bodies resting on a moved static collider must notice it has gone.
    if (!c->isTrigger) {
        WakeTouching(s.object.get());
        WakeTriggers();
    } else {
        WakeTrigger(s);
    }
}

// Static colliders stay asleep: they never move by themselves, and one woken
// would make every body resting on it be tested again each step.
// A trigger taken off its body (or whose body went) may now pair with what
// the broadphase kept from it: refreshing its bounds offers those pairs again.
void PhysicsWorld::Impl::RecheckOwner(SingleRec& s) {
    const uint64_t v = GameObject::HierarchyEpoch();
    if (v == s.filteredVersion && s.filteredBodies == bodiesEpoch) return;
    s.filteredVersion = v;
    s.filteredBodies = bodiesEpoch;
    Rigidbody* now = BodyOf(&s.rec);
    if (now == s.filteredBody) return;
    s.filteredBody = now;
    WakeTrigger(s);  // its pairs with the old body are to be tested now
    FitBounds(*s.object);
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject* o) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
        if (other && !other->isStaticObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    auto* rec = static_cast<const ObjectRec*>(o->getUserPointer());
    if (!rec) return nullptr;
    if (rec->single) return rec->single;
    const auto& parts = rec->body->parts;
    if (parts.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) return parts[static_cast<size_t>(childIndex)].collider;
    return parts[0].collider;
}

// --- stepping ----------------------------------------------------------------

void PhysicsWorld::Impl::RebuildIndex() {
    index.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        const BodyRec& b = *bodies[i];
        const int e = static_cast<int>(i);
        index[b.rb->transform].push_back(e);
        for (const ColliderPart& p : b.parts)
            if (p.collider->transform != b.rb->transform) index[p.collider->transform].push_back(e);
    }
    for (size_t i = 0; i < singles.size(); ++i) index[singles[i]->collider->transform].push_back(-static_cast<int>(i) - 1);
    indexVersion = structureVersion;
}

// Marks the records whose placement may have changed: those at or below a
// placed transform (a record's version is the newest of its chain's).
void PhysicsWorld::Impl::FindPlaced() {
    if (indexVersion != structureVersion) RebuildIndex();
    bodyPlaced.assign(bodies.size(), 0);
    singlesPlaced.clear();
    std::vector<const Transform*> todo(placed.begin(), placed.end());
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        if (auto it = index.find(t); it != index.end())
            for (int e : it->second) {
                if (e >= 0) bodyPlaced[static_cast<size_t>(e)] = 1;
                else singlesPlaced.push_back(static_cast<size_t>(-e - 1));
            }
        for (const Transform* c : t->Children()) todo.push_back(c);
    }
    std::sort(singlesPlaced.begin(), singlesPlaced.end());
    singlesPlaced.erase(std::unique(singlesPlaced.begin(), singlesPlaced.end()), singlesPlaced.end());
}

// Whether a record stands at or below one of these transforms.
bool PhysicsWorld::Impl::AnyRecordBelow(const std::vector<Transform*>& from) {
    if (indexVersion != structureVersion) RebuildIndex();
    std::vector<const Transform*> todo(from.begin(), from.end());
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        if (index.count(t)) return true;
        for (const Transform* c : t->Children()) todo.push_back(c);
    }
    return false;
}

void PhysicsWorld::Sync() {
    Impl& w = *impl;
    // With no transform placed anywhere and nothing joined or left since the
    // last sync, nothing has moved: only the bodies' settings need a look, and
    // the walk of every transform's chain is spared.
    const bool placed = w.queryStale || !w.pending.empty() || w.syncedStamp != Transform::PlacementStamp();
    const bool regrouped = w.syncedHierarchy != GameObject::HierarchyEpoch() || w.syncedBodies != w.bodiesEpoch;
    // When only transforms were placed (nothing joined, left or changed
    // parents) and the placement log since this world's last sync is whole,
    // only the records at or below a placed transform can have moved.
    const bool ownLog = w.placedTakes == Transform::PlacedTakes();
    const bool wholeLog = Transform::TakePlaced(w.placed);
    w.placedTakes = Transform::PlacedTakes();
    const bool onlyLogged = placed && ownLog && wholeLog && !regrouped && !w.queryStale && w.pending.empty();
    if (!w.pending.empty()) w.BuildPending();
    if (onlyLogged) w.FindPlaced();
    for (size_t i = 0; i < w.bodies.size(); ++i) {
        BodyRec& b = *w.bodies[i];
        if (b.dirty) w.RebuildBody(b);
        else if (placed && (!onlyLogged || w.bodyPlaced[i])) w.SyncBody(b);
        else w.SyncSettings(b);
    }
    if (onlyLogged) {
        for (size_t i : w.singlesPlaced) w.SyncSingle(*w.singles[i]);
    } else if (placed || regrouped) {
        for (auto& s : w.singles) {
            w.SyncSingle(*s);
            if (s->collider->isTrigger) w.RecheckOwner(*s);
        }
    }
    w.syncedStamp = Transform::PlacementStamp();
    w.syncedHierarchy = GameObject::HierarchyEpoch();
    w.syncedBodies = w.bodiesEpoch;
    w.queryStale = false;
}

// --- what queries see ----------------------------------------------------------

// Every solid collider of the body, where it stands now, with a shape of its
// own: the body is to be built anew at the next step.
void PhysicsWorld::Impl::StandColliders(Rigidbody* rb) {
    for (Collider* c : rb->gameObject->GetComponentsInChildren<Collider>()) {
        if (!registered.count(c) || !IsSolid(c) || c->AttachedRigidbody() != rb) continue;
        const ShapeDesc d = c->Describe();
        overlay.shapes.push_back(ShapeFor(c, d, c->transform->LossyScale()));
        overlay.stands.push_back({c, overlay.shapes.back().get(), ColliderPose(c, d)});
    }
}

// The records the next sync would change, read without changing anything
// (see QueryOverlay): gathered again only when something moved, joined or
// left since the last time.
const QueryOverlay& PhysicsWorld::Impl::OverlayForQuery() {
    QueryOverlay& o = overlay;
    const uint64_t stamp = Transform::PlacementStamp();
    if (o.stamp == stamp && o.version == worldVersion && o.hierarchy == GameObject::HierarchyEpoch() &&
        o.bodies == bodiesEpoch && o.structure == structureVersion && o.pending == pending.size() && o.stale == queryStale)
        return o;
    o.stamp = stamp;
    o.version = worldVersion;
    o.hierarchy = GameObject::HierarchyEpoch();
    o.bodies = bodiesEpoch;
    o.structure = structureVersion;
    o.pending = pending.size();
    o.stale = queryStale;
    o.skipped.clear();
    o.stands.clear();
    o.shapes.clear();
    // Nothing placed, joined or left since the last sync: the world is as it stands.
    if (!queryStale && pending.empty() && syncedStamp == stamp) return o;
    // The same when all that was placed since (the placement log the last sync
    // took, whole, as nothing regrouped) lies apart from every record: the
    // interface's elements, a marker over the pile.
    if (!queryStale && pending.empty() && placedTakes == Transform::PlacedTakes() &&
        syncedHierarchy == GameObject::HierarchyEpoch() && syncedBodies == bodiesEpoch) {
        bool built = true;
        for (auto& b : bodies) built = built && !b->dirty && b->body;
        const std::vector<Transform*>* placedNow = Transform::PeekPlaced();
        if (built && placedNow && !AnyRecordBelow(*placedNow)) return o;
    }

    std::unordered_set<const Rigidbody*> joined;  // bodies a new collider is to join
    for (Collider* c : pending) {
        if (!registered.count(c)) continue;
        Rigidbody* rb = c->AttachedRigidbody();
        if (c->isTrigger || !rb) {
            const ShapeDesc d = c->Describe();
            o.shapes.push_back(ShapeFor(c, d, c->transform->LossyScale()));
            o.stands.push_back({c, o.shapes.back().get(), ColliderPose(c, d)});
        } else if (FindBody(rb)) {
            joined.insert(rb);
        }
    }
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        Rigidbody* rb = b.rb;
        Transform* t = rb->transform;
        const uint64_t v = t->Version();
        if (b.dirty || !b.body || joined.count(rb) || (v != b.scaleSeen && t->LossyScale() != b.scale)) {
            if (b.body && b.inWorld) o.skipped.insert(b.body.get());
            StandColliders(rb);
            continue;
        }
        if (!b.inWorld || b.parts.empty()) continue;
        const bool moved = v != b.version;
        bool partsMoved = false;
        for (size_t i = 0; b.compound && i < b.parts.size() && !partsMoved; ++i)
            partsMoved = b.parts[i].collider->transform->Version() - v != b.parts[i].relVersion;
        if (!moved && !partsMoved) continue;
        o.skipped.insert(b.body.get());
        // A kinematic body is handed its new pose at the next step; until
        // then Bullet holds it where it was, and so does a synced query.
        const btTransform pose = moved && !b.kinematic ? BodyPose(rb) : b.body->getWorldTransform();
        if (!b.compound) {
            o.stands.push_back({b.parts[0].collider, b.parts[0].shape.get(), pose});
            continue;
        }
        const btTransform inverse = BodyPose(rb).inverse();
        for (const ColliderPart& p : b.parts) {
            const bool own = p.collider->transform->Version() - v != p.relVersion;
            const btTransform local = own ? inverse * ColliderPose(p.collider, p.collider->Describe()) : p.local;
            o.stands.push_back({p.collider, p.shape.get(), pose * local});
        }
    }
    for (auto& sp : singles) {
        SingleRec& sr = *sp;
        Collider* c = sr.collider;
        if (c->transform->Version() == sr.version) continue;
        o.skipped.insert(sr.object.get());
        const ShapeDesc d = c->Describe();
        const Vector3 scale = c->transform->LossyScale();
        const btCollisionShape* shape = sr.shape.get();
        if (scale != sr.scale) {
            o.shapes.push_back(ShapeFor(c, d, scale));
            shape = o.shapes.back().get();
        }
        o.stands.push_back({c, shape, ColliderPose(c, d)});
    }
    return o;
}

// Every dynamic body asleep, every trigger rested, nothing held: a Bullet
// step then tests only the pairs of kinematic bodies, which have not moved.
bool PhysicsWorld::Impl::AtRest() const {
    if (!grips.empty()) return false;
    for (auto& b : bodies)
        if (b->inWorld && !b->kinematic && b->body->isActive()) return false;
    for (auto& s : singles)
        if (s->collider->isTrigger && s->object->getActivationState() != ISLAND_SLEEPING) return false;
    return true;
}

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& w = *impl;
    Sync();
    w.UpdateGrips(dt);
    // A step that began with nothing changed since the one before and ended at
    // rest leaves the world as it found it; so would the next one, as long as
    // nothing joins, leaves, moves or wakes (anything that does bumps the
    // world's version or wakes a body). Then Bullet is not stepped at all: the
    // contacts stay, so triggers still hear what rests inside them.
    const bool still = w.worldVersion == w.steppedVersion;
    if (!(still && w.restedStep && w.AtRest())) {
        InstallRules();
        // One step of exactly dt: the engine already runs the fixed-tick loop.
        w.world.stepSimulation(dt, 0);
        w.triggerPairsCurrent = false;
        ++w.bulletSteps;
        w.WriteBack();
        w.FitSleepers();
        w.RestTriggers();
        w.restedStep = still && w.AtRest();
        w.steppedVersion = w.worldVersion;
    }
    for (PhysicsStepHook* h : std::vector<PhysicsStepHook*>(w.hooks))
        if (std::find(w.hooks.begin(), w.hooks.end(), h) != w.hooks.end()) h->AfterSimulationStep(dt);
    w.DispatchTriggers();
}

std::vector<Rigidbody*> PhysicsWorld::GrippedBodies(const std::string& group) const {
    std::vector<Rigidbody*> r;
    for (auto& g : impl->grips)
        if (g->group == group) r.push_back(g->held->rb);
    return r;
}

}  // namespace engine

#pragma once
// Internals of PhysicsWorld, shared by the module's sources only (Bullet inside).
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsStepHook;

// Kinematic bodies hand Bullet their target pose here, so it derives their
// velocity and pushes dynamic bodies properly.
struct KinematicMotion : public btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override { pose = t; }
};

struct BodyRec;
struct SingleRec;

// What a Bullet collision object stands for.
struct ObjectRec {
    BodyRec* body = nullptr;     // a rigid body (compound of its parts)
    Collider* single = nullptr;  // a static or trigger collider
    bool trigger = false;
    SingleRec* owner = nullptr;  // set with single
    PhysicsWorld::Impl* world = nullptr;
};

struct ColliderPart {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    btTransform local = btTransform::getIdentity();  // in the body's frame
    uint64_t relVersion = 0;  // collider version minus the body's: moves inside the body
};

// The authored body settings last handed to Bullet; changes are picked up
// at the next step, so they may be set after AddComponent.
struct BodyProps {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = true;
    int freeze = 0;
    bool operator==(const BodyProps&) const = default;
};

// The bytes of a body's settings fields as they stood when last compared
// (see PhysicsWorld::Impl::SyncSettings).
struct SettingsBytes {
    static constexpr size_t Capacity = 32;
    unsigned char bytes[Capacity] = {};
    bool valid = false;
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null when one centred collider is used directly
    std::vector<ColliderPart> parts;
    KinematicMotion motion;
    ObjectRec rec;
    uint64_t version = 0;
    uint64_t scaleSeen = 0;  // the placement version whose scale was last compared
    Vector3 scale{1, 1, 1};
    BodyProps props;
    SettingsBytes settingsSeen;
    bool kinematic = false;
    bool dirty = true;
    bool inWorld = false;
    bool asleep = false;  // sleeping at the end of the last step
};

struct SingleRec {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    ObjectRec rec;
    uint64_t version = ~0ull;
    Vector3 scale{1, 1, 1};
    // The body this collider belongs to, asked once per hierarchy and body set:
    // trigger dispatch needs it for every touching pair, every step.
    Rigidbody* attached = nullptr;
    uint64_t attachedVersion = 0;  // hierarchy epoch it was asked in
    uint64_t attachedBodies = 0;
    // The body the broadphase last kept this trigger's pairs from, and the
    // epochs it was checked in: when it changes, the pairs are offered again.
    Rigidbody* filteredBody = nullptr;
    bool moved = false;  // a trigger moved or woken since the last step: tested in the next one
    uint64_t filteredVersion = 0;
    uint64_t filteredBodies = 0;
};

struct Grip {
    BodyRec* head = nullptr;
    BodyRec* held = nullptr;
    std::string group;
    std::unique_ptr<btPoint2PointConstraint> joint;
    float weakTime = 0;
    float lastClosure = 0;
};

struct TriggerPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    // The bodies a and b belong to, as found in the step that saw them touch;
    // only good within that step.
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
};

// Keeps out of the broadphase the pairs trigger dispatch would drop anyway:
// a body's own triggers and its other colliders (a sphere's trigger core
// inside its own sphere would otherwise be tested every step, awake for good).
struct OwnBodyFilter : public btOverlapFilterCallback {
    PhysicsWorld::Impl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// A ray asked for again while nothing in the world has moved gets the answer
// it got before (the claw's marker and highlight look down into a resting
// pile every frame).
struct RayMemo {
    Vector3 origin{0}, direction{0};
    float maxDistance = 0;
    int layerMask = 0;
    QueryTriggers triggers = QueryTriggers::Collide;
    bool found = false;
    RaycastHit hit;
};

// What a query must see that the simulated world does not hold yet: records
// moved, re-shaped or added by code since the last sync. Queries never write
// into the simulated world: Bullet's broadphase and compound trees depend on
// the number and order of their updates, so a sync for a query between two
// steps would change what the next step computes. Instead, a query skips the
// world's copies of these and tests each one where it stands now.
struct QueryStand {
    Collider* collider = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform pose = btTransform::getIdentity();
};

struct QueryOverlay {
    // The state of the world and of the transforms it was gathered in.
    uint64_t stamp = ~0ull, version = 0, hierarchy = 0, bodies = 0, structure = 0;
    size_t pending = 0;
    bool stale = true;
    std::unordered_set<const btCollisionObject*> skipped;
    std::vector<QueryStand> stands;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // for colliders whose shape the world does not hold
    bool Empty() const { return stands.empty() && skipped.empty(); }
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    OwnBodyFilter ownBodyFilter;

    uint64_t nextSequence = 1;
    std::vector<std::unique_ptr<BodyRec>> bodies;  // registration order
    std::vector<std::unique_ptr<SingleRec>> singles;
    std::unordered_set<Collider*> registered;
    std::vector<Collider*> pending;  // enabled, not yet built: fields set after AddComponent still count
    std::vector<GripFinger*> fingers;
    std::vector<std::unique_ptr<Grip>> grips;
    std::map<std::string, std::vector<BodyRec*>> slipped;  // per group, until the fingers open
    std::vector<PhysicsStepHook*> hooks;
    std::map<std::pair<uint64_t, uint64_t>, TriggerPair> triggerPairs;
    // Contact manifolds with a trigger on one side that hold contact points,
    // kept by Bullet's contact started / ended hooks: trigger dispatch reads
    // these instead of every manifold of a resting pile.
    std::unordered_set<btPersistentManifold*> triggerContacts;
    // The trigger pairs were read from the contacts and nothing has touched
    // either since (no Bullet step, no contact begun or ended, no pair left):
    // the next dispatch finds the same pairs without reading them again.
    bool triggerPairsCurrent = false;
    std::vector<TriggerPair> staying;  // the pairs told they stay, kept for its storage
    bool structureDirty = false;
    // Queries skip the sync while nothing has moved or joined since the last one.
    uint64_t syncedStamp = 0;
    uint64_t syncedHierarchy = 0, syncedBodies = 0;  // the epochs of the last sync
    bool queryStale = true;
    uint64_t bodiesEpoch = 1;  // bumped whenever a body joins or leaves
    // Bumped whenever what Bullet holds may have changed for a query: a
    // collider or body joined, left or moved (stepped, synced or set).
    uint64_t worldVersion = 1;
    uint64_t steppedVersion = 0;  // the version the last Bullet step left
    bool restedStep = false;      // that step began unchanged and ended at rest
    uint64_t bulletSteps = 0;     // Bullet steps taken (a world at rest is not stepped)
    uint64_t raysVersion = 0, raysHierarchy = 0;  // what the remembered rays were cast in
    std::vector<RayMemo> rays;
    QueryOverlay overlay;
    // A sync looks only at the records at or below the transforms placed
    // since the last one (Transform's placement log), found through an index
    // of the records by transform, rebuilt when records join, leave or change
    // their parts. Entries: a body's position, or -(position + 1) for a single.
    std::vector<Transform*> placed;
    uint64_t placedTakes = ~0ull;  // the log's take count after this world's last take
    uint64_t structureVersion = 1, indexVersion = 0;
    std::unordered_map<const Transform*, std::vector<int>> index;
    std::vector<uint8_t> bodyPlaced;
    std::vector<size_t> singlesPlaced;

    Impl();
    ~Impl();

    BodyRec* FindBody(const Rigidbody* rb) const;
    BodyRec& EnsureBody(Rigidbody* rb);
    void RebuildBody(BodyRec& b);
    void AddToWorld(BodyRec& b);
    void ApplyKinematic(BodyRec& b);
    void ApplyProps(BodyRec& b);
    void SyncSettings(BodyRec& b);
    void SyncBody(BodyRec& b);
    void SyncSingle(SingleRec& s);
    void RecheckOwner(SingleRec& s);
    void WakeTouching(const btCollisionObject* o);
    void WriteBack();
    void Changed() { ++worldVersion; }
    void Restructured() { ++structureVersion; }
    void RebuildIndex();
    void FindPlaced();
    bool AnyRecordBelow(const std::vector<Transform*>& from);
    void FitSleepers();
    void RestTriggers();
    void WakeTrigger(SingleRec& s);
    void WakeTriggers();
    void FitBounds(btCollisionObject& o);
    void BuildPending();
    void MakeSingle(Collider* c);
    void DropSingle(Collider* c);
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    const QueryOverlay& OverlayForQuery();
    void StandColliders(Rigidbody* rb);
    Rigidbody* BodyOf(const ObjectRec* rec);

    bool GripsIdle() const;
    bool AtRest() const;
    void UpdateGrips(float dt);
    void ReleaseGrip(size_t i, bool slip);
    void ReleaseGripsOf(BodyRec* b);
    void DispatchTriggers();
    void ExitPairsOf(Collider* c);
};

btTransform ToBt(const Vector3& p, const Quaternion& q);
btVector3 ToBt(const Vector3& v);
Vector3 FromBt(const btVector3& v);
Quaternion FromBt(const btQuaternion& q);

}  // namespace engine

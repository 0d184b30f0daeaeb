#pragma once
// The physics module: one Bullet world per engine, stepped once per fixed tick
// after every component's FixedUpdate, then trigger notifications go out.
// Bullet stays inside this module's sources.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class GripFinger;
class PhysicsStepHook;
struct QueryOverlay;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void PhysicsStep(float dt) override;

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddFinger(GripFinger* f);
    void RemoveFinger(GripFinger* f);
    void AddHook(PhysicsStepHook* h);
    void RemoveHook(PhysicsStepHook* h);

    // Brings the simulation up to date with moved transforms and new colliders
    // (each step does it first). Queries never do: they read the world as the
    // last sync left it and test what moved since where it stands now.
    void Sync();

    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggers triggers);
    // `current` false reads the world as the last step left it.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggers triggers, bool current = true);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& g);

    // Bodies currently held by a grip of the given finger group.
    std::vector<Rigidbody*> GrippedBodies(const std::string& group) const;

    struct Impl;
    Impl& Internal() { return *impl; }

private:
    bool CastRay(const Vector3& origin, const Vector3& unitDirection, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggers triggers, const QueryOverlay* overlay);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine

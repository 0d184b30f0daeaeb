#pragma once
// A Bullet world written straight against Bullet, the way a careful Bullet
// program would hold the same scene: fixed geometry as mass-0 bodies (which
// Bullet files asleep), moving geometry as kinematic bodies, and the surface
// and sleep rules our physics layer uses, so the benchmarks that hold our
// layer against it compare like with like and the bare world is a true limit.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

namespace bench {

// Bullet keeps its contact hooks, surface rules and sleep delay for the whole
// process. A bare world puts in its own for as long as it lives (the layer's
// surface and sleep rules, none of its hooks), so what it costs does not hang
// on what else this process made before it, and gives the old ones back after.
class BareRules {
public:
    BareRules()
        : started(gContactStartedCallback), ended(gContactEndedCallback), friction(gCalculateCombinedFrictionCallback),
          restitution(gCalculateCombinedRestitutionCallback), deactivation(gDeactivationTime) {
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
        gCalculateCombinedFrictionCallback = &Mean<&btCollisionObject::getFriction>;
        gCalculateCombinedRestitutionCallback = &Mean<&btCollisionObject::getRestitution>;
        gDeactivationTime = engine::Physics::SleepSeconds;
    }
    ~BareRules() {
        gContactStartedCallback = started;
        gContactEndedCallback = ended;
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
        gDeactivationTime = deactivation;
    }
    BareRules(const BareRules&) = delete;
    BareRules& operator=(const BareRules&) = delete;

private:
    // Two surfaces meet with the mean of their values, as in our layer.
    template <btScalar (btCollisionObject::*Get)() const>
    static btScalar Mean(const btCollisionObject* a, const btCollisionObject* b) {
        return ((a->*Get)() + (b->*Get)()) * 0.5f;
    }
    ContactStartedCallback started;
    ContactEndedCallback ended;
    CalculateCombinedCallback friction, restitution;
    btScalar deactivation;
};

struct BareWorld {
    BareRules rules;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;   // dynamic
    std::vector<std::unique_ptr<btRigidBody>> statics;  // mass 0: fixed and kinematic

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeRigidBody(o.get());
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }
    // A dynamic body with the given shape and mass, added to the world.
    btRigidBody& AddBody(btCollisionShape* shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        b->setWorldTransform(pose);
        b->setSleepingThresholds(engine::Physics::SleepLinearSpeed, engine::Physics::SleepAngularSpeed);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
        return *bodies.back();
    }
    // Fixed geometry: a mass-0 body, which Bullet keeps asleep.
    btRigidBody& AddStatic(btCollisionShape* shape, const btTransform& pose) {
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
        b->setWorldTransform(pose);
        world.addRigidBody(b.get());
        statics.push_back(std::move(b));
        return *statics.back();
    }
    // Geometry moved by the program (the claw): a kinematic body, never asleep.
    btRigidBody& AddKinematic(btCollisionShape* shape, const btTransform& pose) {
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
        b->setWorldTransform(pose);
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b.get());
        statics.push_back(std::move(b));
        return *statics.back();
    }
};

}  // namespace bench

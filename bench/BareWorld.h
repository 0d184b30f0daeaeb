#pragma once
// A Bullet world written straight against Bullet, with the world and body
// settings our physics layer uses (gravity, resting bounds, sleep rule), so
// the benchmarks that hold our layer against it compare like with like.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

namespace bench {

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        // Bullet keeps this for the whole process; set here too, so a bare world
        // made before any of ours sleeps by the same rule.
        gDeactivationTime = engine::Physics::SleepSeconds;
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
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
    // A collision object that is not a dynamic body, added with its group and mask.
    btCollisionObject& AddFixed(btCollisionShape* shape, const btTransform& pose, int flags, int group, int mask) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(pose);
        o->setCollisionFlags(flags);
        world.addCollisionObject(o.get(), group, mask);
        statics.push_back(std::move(o));
        return *statics.back();
    }
};

}  // namespace bench

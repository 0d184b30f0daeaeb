#pragma once
// Small scene builders shared by the physics and rope tests.
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_fixtures {

using namespace engine;

inline GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, Transform* parent = nullptr, bool trigger = false) {
    GameObject* g = GameObject::Create(name, parent);
    if (parent) g->transform->SetLocalPosition(pos);
    else g->transform->SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return g;
}

inline GameObject* Ball(const std::string& name, Vector3 pos, float radius, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform->SetPosition(pos);
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return g;
}

inline Rigidbody* Body(GameObject* g, float mass = 1, bool kinematic = false, bool gravity = true) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = gravity;
    rb->SetKinematic(kinematic);
    return rb;
}

// A wide static floor whose top is at y = 0.
inline GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

// Exactly one physics tick per frame.
inline void Ticks(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Frame(0.02);
}

class PhysicsTest : public testing_support::EngineTest {};

}  // namespace physics_fixtures

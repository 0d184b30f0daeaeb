#pragma once
// Small scene builders shared by the physics and rope tests.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GripFinger.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_fixtures {

using namespace engine;

// The position is local when a parent is given and in world space otherwise. Size holds full edge
// lengths, not halves.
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

// Call it once the object is placed and has its colliders, as BuildPit does, so the body begins at
// its final pose.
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
    // 50 calls make one simulated second.
    for (int i = 0; i < n; ++i) e.Frame(0.02);
}

// A kinematic claw head with two fingers hinged at its origin, `spread` to
// each side, hanging 0.6 down; closing turns each tip inwards about z, from
// `openDeg` out to `closedDeg` in. The grip force is the finger's own unless given.
struct TwoFingerClaw {
    GameObject* head = nullptr;
    std::vector<GameObject*> fingers;

    TwoFingerClaw(Vector3 at, float spread, float openDeg, float closedDeg, std::optional<float> gripForce = {}) {
        head = GameObject::Create("Head");
        head->transform->SetPosition(at);
        Body(head, 1, true);
        for (int side : {-1, 1}) {
            GameObject* f = Box(side < 0 ? "FingerL" : "FingerR", {side * spread, 0, 0}, {0.08f, 0.6f, 0.3f}, head->transform);
            f->GetComponent<BoxCollider>()->center = {0, -0.3f, 0};
            auto* g = f->AddComponent<GripFinger>();
            g->openEuler = {0, 0, side * openDeg};
            g->closedEuler = {0, 0, -side * closedDeg};
            if (gripForce) g->gripForce = *gripForce;
            f->transform->SetLocalEulerAngles(g->openEuler);
            fingers.push_back(f);
        }
    }
    // Poses every finger at a fraction of the way from open to closed.
    void Pose(float closure) {
        for (GameObject* f : fingers) {
            auto* g = f->GetComponent<GripFinger>();
            const float z = g->openEuler.z + (g->closedEuler.z - g->openEuler.z) * closure;
            f->transform->SetLocalEulerAngles({0, 0, z});
        }
    }
    // Closes to `to` of the way in even steps, a physics tick each, over `seconds`.
    void Close(Engine& e, float to, float seconds) {
        const int n = static_cast<int>(seconds / 0.02f);
        for (int i = 1; i <= n; ++i) {
            Pose(to * static_cast<float>(i) / static_cast<float>(n));
            Ticks(e, 1);
        }
    }
    void Move(Engine& e, Vector3 velocity, float seconds) {
        const int n = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < n; ++i) {
            head->transform->Translate(velocity * 0.02f, Space::World);
            Ticks(e, 1);
        }
    }
};

// A walled pit with toys (boxes, capsules and two-part compounds) and spheres
// dropped in from random places of the shared random source.
inline std::vector<GameObject*> BuildPit(int toys, int spheres) {
    Floor();
    // Walls are 0.2 thick, so the inner faces lie at 2.5, outside the range of 2 used for placing.
    Box("WallL", {-2.6f, 1, 0}, {0.2f, 2, 5});
    Box("WallR", {2.6f, 1, 0}, {0.2f, 2, 5});
    Box("WallB", {0, 1, 2.6f}, {5, 2, 0.2f});
    Box("WallF", {0, 1, -2.6f}, {5, 2, 0.2f});
    std::vector<GameObject*> bodies;
    // Draws position before rotation, six numbers per object. Another order or count would change
    // the layout that a given seed yields.
    auto place = [](GameObject* g) {
        g->transform->SetPosition({Random::Range(-2.0f, 2.0f), Random::Range(0.5f, 4.0f), Random::Range(-2.0f, 2.0f)});
        g->transform->SetRotation(math::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)));
    };
    for (int i = 0; i < toys; ++i) {
        GameObject* g = nullptr;
        if (i % 3 == 0) {
            g = Box("Toy", {0, 0, 0}, {0.4f, 0.3f, 0.25f});
        } else if (i % 3 == 1) {
            g = GameObject::Create("Toy");
            auto* c = g->AddComponent<CapsuleCollider>();
            c->radius = 0.12f;
            c->height = 0.5f;
        } else {
            g = GameObject::Create("Toy");
            // The cube's top and the head's underside meet at 0.15 (0.25 - 0.1).
            Box("Body", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, g->transform);
            Box("Head", {0, 0.25f, 0}, {0.2f, 0.2f, 0.2f}, g->transform);
        }
        g->tag = "Toy";
        place(g);
        Body(g);
        bodies.push_back(g);
    }
    for (int i = 0; i < spheres; ++i) {
        GameObject* g = Ball("Sphere", {0, 0, 0}, 0.15f);
        g->tag = "Sphere";
        place(g);
        Body(g, 0.3f);
        bodies.push_back(g);
    }
    // Toys come first, then spheres; floor and walls are left out.
    return bodies;
}

class PhysicsTest : public testing_support::EngineTest {};

}  // namespace physics_fixtures

#pragma once
// Base of every collider. A collider on an object with a Rigidbody, or on a
// child of one, is part of that body's compound shape; any other collider is
// static and follows its transform when moved. Trigger colliders never push:
// they report enter / stay / exit to the components of both objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, ConvexHull };

// Plain description of a shape in the collider's own (unscaled) frame.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule, cylinder
    float height = 2.0f;    // capsule (end to end), cylinder
    int direction = 1;      // capsule and cylinder axis: 0 x, 1 y, 2 z
    std::vector<Vector3> points;  // convex hull
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{0, 0, 0};
    // Surface of this collider; a body takes them from its first collider.
    float friction = 0.6f;
    float bounciness = 0.0f;

    virtual ShapeDesc Describe() const = 0;
    // The body this collider belongs to, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Registration order in the world; queries return colliders in this order.
    uint64_t Sequence() const { return sequence; }

private:
    friend class PhysicsWorld;
    uint64_t sequence = 0;
};

}  // namespace engine

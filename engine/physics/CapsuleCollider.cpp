/*
 * Describes a capsule collider to physics and registers its fields by name, the inherited ones
 * included.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    // Height counts both round caps: the default 2.0 with radius 0.5 leaves a straight middle of
    // 1.0.
    d.height = height;
    d.direction = direction;
    d.center = center;
    return d;
}

CLAW_REGISTER_COMPONENT_AS(CapsuleCollider, "CapsuleCollider") {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine

/*
 * Describes a cylinder collider to physics and registers its fields by name, the inherited ones
 * included.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

ShapeDesc CylinderCollider::Describe() const {
    ShapeDesc d;
    // The description fills the same fields as a capsule's, so the kind alone tells the two apart.
    d.kind = ShapeKind::Cylinder;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.center = center;
    return d;
}

CLAW_REGISTER_COMPONENT_AS(CylinderCollider, "CylinderCollider") {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
    t.Field("radius", &CylinderCollider::radius);
    t.Field("height", &CylinderCollider::height);
    t.Field("direction", &CylinderCollider::direction);
}

}  // namespace engine

/*
 * Hands the sphere's current radius and centre over as a ShapeDesc, with no scale applied here,
 * and registers its fields by name, four of them inherited from Collider.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    d.center = center;
    return d;
}

CLAW_REGISTER_COMPONENT_AS(SphereCollider, "SphereCollider") {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace engine

/*
 * Describes a convex hull collider to physics, handing over a copy of its points, and registers
 * its fields by name, the inherited ones included.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::ConvexHull;
    d.points = points;
    d.center = center;
    return d;
}

CLAW_REGISTER_COMPONENT_AS(MeshCollider, "MeshCollider") {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
    t.Field("points", &MeshCollider::points);
}

}  // namespace engine

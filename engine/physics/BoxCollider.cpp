/*
 * Turns a box collider's fields into the shape description physics reads, and registers those
 * fields by name; the inherited Collider fields are listed here too.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = size;
    d.center = center;
    return d;
}

CLAW_REGISTER_COMPONENT_AS(BoxCollider, "BoxCollider") {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
    t.Field("size", &BoxCollider::size);
}

}  // namespace engine

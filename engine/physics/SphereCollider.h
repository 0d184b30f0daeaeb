#pragma once
// A sphere; a non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeDesc Describe() const override;
};

}  // namespace engine

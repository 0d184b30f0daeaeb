#pragma once
// A box of the given size around the centre, scaled by the transform.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    ShapeDesc Describe() const override;
};

}  // namespace engine

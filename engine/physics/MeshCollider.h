#pragma once
// The convex hull of the given points (local, before scale); at least four are needed.
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    std::vector<Vector3> points;
    ShapeDesc Describe() const override;
};

}  // namespace engine

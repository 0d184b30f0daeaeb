#pragma once
// A cylinder along one local axis (0 x, 1 y, 2 z).
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 1.0f;
    int direction = 1;
    ShapeDesc Describe() const override;
};

}  // namespace engine

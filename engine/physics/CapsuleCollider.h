#pragma once
// A capsule along one local axis (0 x, 1 y, 2 z); height runs end to end.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ShapeDesc Describe() const override;
};

}  // namespace engine

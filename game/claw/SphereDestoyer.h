#pragma once
// A trigger zone that takes spheres out of a claw holding more than two.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClawController;

class SphereDestoyer : public engine::Component {
public:
    engine::Ref<ClawController> clawController;

    static constexpr int spheresAllowed = 2;

    void OnTriggerEnter(engine::Collider* other) override;
};

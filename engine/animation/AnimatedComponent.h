#pragma once
// A component the animation system advances once per frame, after timed
// routines and tweens' neighbours in frame step 6, while it is enabled; or,
// with animatePhysics, in every fixed tick before the physics step.
#include "engine/core/Component.h"

namespace engine {

class AnimatedComponent : public Component {
public:
    // Advanced before every physics step, by the fixed step, instead of once per
    // frame: for poses the physics reads (claw fingers gripping a toy), which
    // then move the same way per step at any frame rate. Set it before the first
    // fixed step (in content); a component that starts without it leaves the
    // fixed steps for good.
    bool animatePhysics = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // Scaled frame time, or the fixed step with animatePhysics.
    virtual void Advance(float dt) = 0;
};

}  // namespace engine

#pragma once
// A component the animation system advances once per frame, after timed
// routines and tweens' neighbours in frame step 6, while it is enabled.
#include "engine/core/Component.h"

namespace engine {

class AnimatedComponent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Scaled frame time.
    virtual void Advance(float dt) = 0;
};

}  // namespace engine

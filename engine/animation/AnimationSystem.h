#pragma once
// Steps every enabled animated component after the frame's timed routines.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatedComponent;

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Get();
    void Add(AnimatedComponent* c);
    void Remove(AnimatedComponent* c);
    void AfterRoutines(float dt) override;

private:
    std::vector<Ref<AnimatedComponent>> animated;
};

}  // namespace engine

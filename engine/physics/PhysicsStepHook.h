#pragma once
// Something that acts on bodies right after each simulation step, before
// poses are final and triggers are reported (the rope keeps its length here).
namespace engine {

class PhysicsStepHook {
public:
    virtual ~PhysicsStepHook() = default;
    virtual void AfterSimulationStep(float dt) = 0;
};

}  // namespace engine

/*
 * Keeps the list of enabled animated components and steps them each frame. Enabling adds a
 * component and disabling removes it; animatePhysics then picks its clock, either the frame step
 * or FixedUpdate but not both, so its time does not run twice.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AnimatedComponent.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return Engine::Current().System<AnimationSystem>(); }

void AnimationSystem::Add(AnimatedComponent* c) {
    for (auto& r : animated)
        if (r.Get() == c) return;
    animated.emplace_back(c);
}

void AnimationSystem::Remove(AnimatedComponent* c) {
    animated.erase(std::remove_if(animated.begin(), animated.end(), [c](const auto& r) { return r.Get() == c; }),
                   animated.end());
}

void AnimationSystem::AfterRoutines(float dt) {
    animated.erase(std::remove_if(animated.begin(), animated.end(), [](const auto& r) { return !r; }),
                   animated.end());
    // The loop runs on a copy because an Advance that enables or disables a component changes the
    // list. Entries are therefore tested again when reached, and one added during the pass waits
    // for the next.
    auto snapshot = animated;
    Engine& e = Engine::Current();
    for (auto& r : snapshot) {
        AnimatedComponent* c = r.Get();
        if (c && !c->animatePhysics && c->IsActiveAndEnabled()) e.CallGuarded(c, "Animation", [c, dt] { c->Advance(dt); });
    }
}

void AnimatedComponent::FixedUpdate() {
    if (!animatePhysics) {
        Component::FixedUpdate();  // no fixed ticks for a frame-time animation
        return;
    }
    Advance(Time::FixedDeltaTime());
}

void AnimatedComponent::OnEnable() { AnimationSystem::Get().Add(this); }
void AnimatedComponent::OnDisable() { AnimationSystem::Get().Remove(this); }

}  // namespace engine

#pragma once
// Legacy clip playback: clips by name, each with a state (speed, time,
// length); Play stops the others, CrossFade blends to a clip over a fade
// time. Clips are advanced in frame step 6 and written to child transforms.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatedComponent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"

namespace engine {

class Transform;

class Animation : public AnimatedComponent {
public:
    static constexpr float DefaultFadeLength = 0.3f;

    std::vector<AnimationClip> clips;
    std::string clip;  // the default clip; the first one when empty
    bool playAutomatically = true;

    // The state of a clip, or null when there is none by that name.
    AnimationState* GetState(const std::string& name);
    // The state of a clip; a missing clip fails the reaction that asked (logged by the engine).
    AnimationState& State(const std::string& name);
    AnimationState& operator[](const std::string& name) { return State(name); }

    bool Play();
    bool Play(const std::string& name);
    void CrossFade(const std::string& name, float fadeLength = DefaultFadeLength);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Writes the current pose of the playing clips without advancing time.
    void Sample();

    void Start() override;
    void Advance(float dt) override;

private:
    void EnsureStates();
    const std::string& DefaultClipName() const;
    static void StopState(AnimationState& s);
    static float SampleTime(const AnimationState& s);
    Transform* TrackTarget(const AnimationClip& c, const ClipTrack& t);

    std::vector<std::unique_ptr<AnimationState>> states;
    std::set<std::string> warnedPaths;
};

}  // namespace engine

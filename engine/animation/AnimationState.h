#pragma once
// The playback state of one clip of an Animation: set speed and time, read
// the length. A negative speed plays the clip backwards.
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    explicit AnimationState(const AnimationClip& c) : wrapMode(c.wrapMode), clip(&c) {}

    float speed = 1;
    float time = 0;
    float weight = 0;
    bool enabled = false;  // playing
    WrapMode wrapMode;

    const std::string& Name() const { return clip->name; }
    float Length() const { return clip->Length(); }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
    const AnimationClip& Clip() const { return *clip; }

    // Cross-fade bookkeeping: weight moves towards fadeTarget at fadeRate per second.
    float fadeTarget = 1;
    float fadeRate = 0;

private:
    const AnimationClip* clip;
};

}  // namespace engine

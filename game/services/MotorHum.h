#pragma once
// A looping motor sound that swells while something moves and dies away when
// it stops; the crane's claw and the claw machine's gantry both hum with it.
#include "engine/audio/AudioMixer.h"

class MotorHum {
public:
    // Once a frame: fades towards full while `moving`, towards silence otherwise,
    // looping `clip` at `gain` times the level while it is audible.
    void Run(engine::AudioMixer& mixer, bool moving, const engine::AudioClipRef& clip, float gain, float dt);
    // Stops the hum at once.
    void Stop(engine::AudioMixer& mixer);
    // Forgets the voice without stopping it (the mixer has already stopped everything).
    void Forget();
    float Level() const { return level; }

private:
    engine::AudioMixer::VoiceId voice = 0;
    float level = 0.0f;
};

/*
 * Fades one looping voice in and out by a level between 0 and 1. Run moves the level and starts or
 * stops the voice to match, so it has to be called every frame, also while nothing moves.
 */
#include "game/services/MotorHum.h"

#include <algorithm>

#include "engine/core/MathTypes.h"

namespace {
// How fast the hum swells and dies away, per second.
constexpr float kAttack = 12.0f;
constexpr float kRelease = 6.0f;
}  // namespace

void MotorHum::Run(engine::AudioMixer& mixer, bool moving, const engine::AudioClipRef& clip, float gain, float dt) {
    const float target = moving ? 1.0f : 0.0f;
    const float rate = target > level ? kAttack : kRelease;
    level += (target - level) * engine::math::ApproachFactor(rate, dt);
    // An approach by fractions never quite reaches 0, so a small rest is cut off to let the voice
    // stop.
    if (level < 0.01f && target == 0.0f) level = 0.0f;
    if (level <= 0.0f) {
        Stop(mixer);
        return;
    }
    // Starts silent, and again if the mixer has ended the voice meanwhile; the next line sets the
    // volume.
    if (!voice || !mixer.IsPlaying(voice)) voice = mixer.Play(clip, 0.0f, true);
    mixer.SetVolume(voice, gain * level);
}

void MotorHum::Stop(engine::AudioMixer& mixer) {
    if (voice) mixer.Stop(voice);
    Forget();
}

void MotorHum::Forget() {
    voice = 0;
    level = 0.0f;
}

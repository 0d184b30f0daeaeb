#pragma once
// The voices and their mix into one mono stream. Shared between the game
// (which starts and stops voices) and the audio device's thread (which pulls
// the mix), so it lives as long as the longer of the two holds it.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBus {
public:
    using VoiceId = uint32_t;  // 0 is never a voice
    static constexpr int kSampleRate = 44100;
    // Volume changes and stops ramp over this many samples, so they never click.
    static constexpr int kRampSamples = 441;

    VoiceId Play(AudioClipRef clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    void SetVolume(VoiceId id, float volume);
    bool IsPlaying(VoiceId id) const;
    // Names of the clips on voices that are still sounding, in start order.
    std::vector<std::string> PlayingClips() const;

    // Sum of the voices for the next `frames` samples, limited to -1..1.
    // Called by the device thread, or by tests.
    void Mix(float* out, int frames);
    // While a device is attached it alone advances the voices.
    void SetOutputAttached(bool attached);
    bool OutputAttached() const;

    // Moves the voices on by `frames` samples without making them (no device).
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        double position = 0.0;  // in clip samples
        double step = 1.0;      // clip samples per output sample
        float gain = 0.0f;      // current, ramps towards target
        float target = 0.0f;
        bool loop = false;
        bool stopping = false;  // ramping to silence, then removed
    };
    static bool Finished(const Voice& v);
    static float Sample(const Voice& v);

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    bool outputAttached = false;
};

}  // namespace engine

/*
 * Holds a list of playing voices and sums them into one mono stream, with one mutex guarding the
 * list. Starting a sound appends a voice; stopping it or changing its volume only marks the voice
 * or sets a target. The gain moves there later, inside Mix or Advance. Those two calls also move
 * positions on and erase finished voices, so one of them has to keep running or stopped voices
 * stay in the list.
 */
#include "engine/audio/AudioBus.h"

#include <algorithm>
#include <cmath>


namespace engine {

namespace {
// A swing from 0 to 1 takes 441 output samples, which is 10 ms at 44100 Hz; a smaller change takes
// proportionally less.
constexpr float kRampStep = 1.0f / AudioBus::kRampSamples;

// The min and max make the gain land exactly on its target instead of stepping around it.
float Approach(float value, float target) {
    if (value < target) return std::min(value + kRampStep, target);
    return std::max(value - kRampStep, target);
}
}  // namespace

AudioBus::VoiceId AudioBus::Play(AudioClipRef clip, float volume, bool loop) {
    // An empty clip would make Sample take a remainder by zero, and a rate of 0 or less would give
    // a voice that never moves forward.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    std::lock_guard lock(mutex);
    Voice v;
    v.id = nextId++;
    v.clip = std::move(clip);
    // A 22050 Hz clip gives 0.5, so each of its samples spans two output samples.
    v.step = static_cast<double>(v.clip->sampleRate) / kSampleRate;
    // One-shots start at full volume: their attack is part of the sound.
    v.gain = v.target = std::max(volume, 0.0f);
    v.loop = loop;
    voices.push_back(std::move(v));
    return voices.back().id;
}

void AudioBus::Stop(VoiceId id) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        if (v.id == id) v.stopping = true;
}

void AudioBus::StopAll() {
    std::lock_guard lock(mutex);
    for (Voice& v : voices) v.stopping = true;
}

void AudioBus::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices)
        if (v.id == id) v.target = std::max(volume, 0.0f);
}

bool AudioBus::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == id && !v.stopping; });
}

std::vector<std::string> AudioBus::PlayingClips() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const Voice& v : voices)
        if (!v.stopping) names.push_back(v.clip->name);
    return names;
}

// Reads the voice without locking, so the caller must hold the mutex. A looping voice ends only by
// being stopped, once its gain is down to 0.
bool AudioBus::Finished(const Voice& v) {
    if (v.stopping && v.gain <= 0.0f) return true;
    return !v.loop && v.position >= static_cast<double>(v.clip->samples.size());
}

float AudioBus::Sample(const Voice& v) {
    // Linear interpolation; a loop reads its first sample after its last.
    const auto& s = v.clip->samples;
    const size_t n = s.size();
    const size_t i = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    const float a = s[i % n];
    const size_t j = i + 1;
    // With 4 samples and position 3.5, a loop blends s[3] with s[0], while a one-shot blends s[3]
    // with silence.
    const float b = j < n ? s[j] : (v.loop ? s[j % n] : 0.0f);
    return a + (b - a) * frac;
}

void AudioBus::Mix(float* out, int frames) {
    std::lock_guard lock(mutex);
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices) {
        const double length = static_cast<double>(v.clip->samples.size());
        // Testing before each sample lets a voice end in the middle of a block and keeps Sample
        // from reading a finished one-shot.
        for (int f = 0; f < frames && !Finished(v); ++f) {
            v.gain = Approach(v.gain, v.stopping ? 0.0f : v.target);
            out[f] += Sample(v) * v.gain;
            v.position += v.step;
            // The remainder keeps the fraction: at length 100, position 100.5 becomes 0.5, so the
            // loop does not drift.
            if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
        }
    }
    for (int f = 0; f < frames; ++f) out[f] = std::clamp(out[f], -1.0f, 1.0f);
    voices.erase(std::remove_if(voices.begin(), voices.end(), Finished), voices.end());
}

void AudioBus::Advance(int frames) {
    std::lock_guard lock(mutex);
    // Same bookkeeping as Mix, without making the samples.
    for (Voice& v : voices) {
        const double length = static_cast<double>(v.clip->samples.size());
        // A stopping voice fades by the whole block at once, about 0.23 for 100 frames. Other
        // voices jump to their target, since nobody hears the ramp.
        if (v.stopping) v.gain = std::max(0.0f, v.gain - kRampStep * frames);
        else v.gain = v.target;
        v.position += v.step * frames;
        if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
    }
    voices.erase(std::remove_if(voices.begin(), voices.end(), Finished), voices.end());
}

void AudioBus::SetOutputAttached(bool attached) {
    std::lock_guard lock(mutex);
    outputAttached = attached;
}

bool AudioBus::OutputAttached() const {
    std::lock_guard lock(mutex);
    return outputAttached;
}

}  // namespace engine

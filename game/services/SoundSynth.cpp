#include "game/services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr float kRate = static_cast<float>(engine::AudioMixer::kSampleRate);
constexpr float kTau = 6.28318530718f;

// A silent buffer (a stand-in where nothing is heard) keeps its length and
// stays zero: the shaping helpers skip their work on it.
struct Buffer {
    std::vector<float> s;
    bool silent = false;
    Buffer(float seconds, bool quiet) : s(static_cast<size_t>(seconds * kRate), 0.0f), silent(quiet) {}
    size_t At(float seconds) const { return std::min(s.size(), static_cast<size_t>(std::max(seconds, 0.0f) * kRate)); }
};

// Own noise source: effects must not draw on the game's seeded random numbers.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Decay(float t, float tau) { return std::exp(-t / tau); }

// A tone whose pitch glides from f0 to f1 (exponentially) over `length`,
// with harmonics weighted 1/n^rolloff, and a short attack.
void Tone(Buffer& b, float start, float length, float f0, float f1, float amp, float tau, int harmonics = 1,
          float rolloff = 1.0f, float vibratoHz = 0.0f, float vibratoDepth = 0.0f) {
    if (b.silent) return;
    double phase = 0.0;
    const size_t from = b.At(start), to = b.At(start + length);
    for (size_t i = from; i < to; ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        const float k = length > 0 ? t / length : 0.0f;
        float f = f0 * std::pow(f1 / f0, k);
        if (vibratoHz > 0) f *= 1.0f + vibratoDepth * std::sin(kTau * vibratoHz * t);
        phase += f / kRate;
        float v = 0.0f;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(kTau * static_cast<float>(phase * h)) / std::pow(static_cast<float>(h), rolloff);
        const float attack = std::min(1.0f, t / 0.004f);
        const float release = std::min(1.0f, (length - t) / 0.01f);  // no click at the end
        b.s[i] += v * amp * attack * release * Decay(t, tau);
    }
}

// Low-passed noise burst: the body of knocks and clacks.
void Knock(Buffer& b, float start, float length, float amp, float tau, float smoothing) {
    if (b.silent) return;
    Noise noise;
    float low = 0.0f;
    const size_t from = b.At(start), to = b.At(start + length);
    for (size_t i = from; i < to; ++i) {
        const float t = static_cast<float>(i - from) / kRate;
        low += (noise.Next() - low) * smoothing;
        const float edges = std::min({1.0f, t / 0.001f, (length - t) / 0.005f});
        b.s[i] += low * amp * Decay(t, tau) * edges;
    }
}

engine::AudioClipRef Finish(const char* name, Buffer& b, float peak) {
    if (b.silent) {
        std::fill(b.s.begin(), b.s.end(), 0.0f);  // whatever an effect wrote itself
        peak = 0.0f;
    }
    float top = 0.0f;
    for (float v : b.s) top = std::max(top, std::abs(v));
    if (top > 0.0f)
        for (float& v : b.s) v *= peak / top;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = engine::AudioMixer::kSampleRate;
    clip->samples = std::move(b.s);
    return clip;
}

}  // namespace

// Every effect, in the order of the set.
static SoundSynth::Set MakeAll(bool silent) {
    return {SoundSynth::Motor(silent), SoundSynth::Grab(silent), SoundSynth::Drop(silent), SoundSynth::ToyCaught(silent),
            SoundSynth::Win(silent), SoundSynth::Lose(silent), SoundSynth::Button(silent),
            SoundSynth::Miss(silent)};
}

const SoundSynth::Set& SoundSynth::Effects() {
    static const Set set = MakeAll(false);
    return set;
}

const SoundSynth::Set& SoundSynth::Silent() {
    static const Set set = MakeAll(true);
    return set;
}

engine::AudioClipRef SoundSynth::Motor(bool silent) {
    // Every frequency is a whole number of cycles in the loop, so it joins
    // without a seam: 0.5 s, so multiples of 2 Hz.
    const float length = 0.5f;
    Buffer b(length, silent);
    // The noise repeats with the loop, and its filter runs through it once
    // before recording, so the filter's state at the end meets its start.
    float low = 0.0f;
    Noise warm;
    for (size_t i = 0; i < b.s.size() && !b.silent; ++i) low += (warm.Next() - low) * 0.08f;
    Noise noise;
    for (size_t i = 0; i < b.s.size() && !b.silent; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float hum = 0.0f;
        for (int h = 1; h <= 7; ++h) hum += std::sin(kTau * 88.0f * h * t) / h;  // geared buzz
        const float wobble = 0.75f + 0.25f * std::sin(kTau * 24.0f * t);
        const float whine = 0.12f * std::sin(kTau * 880.0f * t);
        low += (noise.Next() - low) * 0.08f;
        b.s[i] = hum * 0.5f * wobble + whine + low * 0.5f;
    }
    return Finish("Motor", b, 0.6f);
}

engine::AudioClipRef SoundSynth::Grab(bool silent) {
    Buffer b(0.3f, silent);
    Tone(b, 0.0f, 0.3f, 140.0f, 60.0f, 1.0f, 0.07f, 3, 1.5f);  // the claw shutting
    Knock(b, 0.0f, 0.12f, 1.4f, 0.02f, 0.3f);
    Tone(b, 0.005f, 0.08f, 2600.0f, 2400.0f, 0.25f, 0.015f);  // metal on metal
    return Finish("Grab", b, 0.8f);
}

engine::AudioClipRef SoundSynth::Drop(bool silent) {
    Buffer b(0.4f, silent);
    Knock(b, 0.0f, 0.06f, 1.0f, 0.012f, 0.5f);  // the catch letting go
    Tone(b, 0.02f, 0.36f, 760.0f, 240.0f, 0.8f, 0.14f, 2, 2.0f);
    return Finish("Drop", b, 0.7f);
}

engine::AudioClipRef SoundSynth::ToyCaught(bool silent) {
    Buffer b(0.6f, silent);
    const float notes[] = {783.99f, 1046.5f, 1318.5f};  // G5 C6 E6, rising
    for (int i = 0; i < 3; ++i) Tone(b, 0.07f * i, 0.6f - 0.07f * i, notes[i], notes[i], 0.6f, 0.16f, 3, 2.5f);
    return Finish("ToyCaught", b, 0.8f);
}

engine::AudioClipRef SoundSynth::Win(bool silent) {
    Buffer b(1.4f, silent);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) Tone(b, 0.12f * i, 0.2f, notes[i], notes[i], 0.5f, 0.12f, 5, 1.4f);
    // The held chord at the end.
    for (float f : {523.25f, 659.25f, 783.99f, 1046.5f})
        Tone(b, 0.48f, 0.92f, f, f, 0.3f, 0.35f, 4, 1.6f, 5.0f, 0.004f);
    return Finish("Win", b, 0.85f);
}

engine::AudioClipRef SoundSynth::Lose(bool silent) {
    Buffer b(1.3f, silent);
    const float notes[] = {392.0f, 369.99f, 349.23f};  // G4 F#4 F4, sinking
    for (int i = 0; i < 3; ++i) Tone(b, 0.26f * i, 0.26f, notes[i], notes[i], 0.6f, 0.3f, 5, 1.8f);
    Tone(b, 0.78f, 0.52f, 329.63f, 300.0f, 0.6f, 0.4f, 5, 1.8f, 6.0f, 0.02f);  // E4 with a sob
    return Finish("Lose", b, 0.75f);
}

engine::AudioClipRef SoundSynth::Button(bool silent) {
    Buffer b(0.06f, silent);
    Tone(b, 0.0f, 0.06f, 1100.0f, 520.0f, 1.0f, 0.014f, 2, 2.0f);  // a soft pop
    Knock(b, 0.0f, 0.006f, 0.4f, 0.002f, 0.6f);
    return Finish("Button", b, 0.55f);
}

engine::AudioClipRef SoundSynth::Miss(bool silent) {
    Buffer b(0.55f, silent);
    // Two falling notes, the second lower and longer: soft, not the lose screen's sob.
    Tone(b, 0.0f, 0.2f, 523.25f, 440.0f, 0.6f, 0.2f, 4, 1.8f);
    Tone(b, 0.2f, 0.35f, 415.3f, 311.13f, 0.6f, 0.25f, 4, 1.8f, 7.0f, 0.015f);
    return Finish("Miss", b, 0.6f);
}

engine::AudioClipRef SoundSynth::Prize(bool silent) {
    Buffer b(0.9f, silent);
    Knock(b, 0.0f, 0.08f, 1.0f, 0.025f, 0.25f);  // the prize landing in the chute
    const float notes[] = {659.25f, 783.99f, 987.77f, 1318.5f};  // E5 G5 B5 E6
    for (int i = 0; i < 4; ++i) Tone(b, 0.06f + 0.09f * i, 0.8f - 0.09f * i, notes[i], notes[i], 0.5f, 0.2f, 4, 1.8f);
    return Finish("Prize", b, 0.8f);
}

engine::AudioClipRef SoundSynth::Coin(bool silent) {
    Buffer b(0.35f, silent);
    // Two bright pings a beat apart: a coin on metal.
    Tone(b, 0.0f, 0.12f, 1975.5f, 1975.5f, 0.7f, 0.05f, 3, 2.5f);
    Tone(b, 0.07f, 0.28f, 2637.0f, 2637.0f, 0.7f, 0.09f, 3, 2.5f);
    return Finish("Coin", b, 0.6f);
}

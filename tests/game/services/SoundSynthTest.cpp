#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Random.h"
#include "game/services/SoundSynth.h"

namespace {

float Peak(const engine::AudioClip& c) {
    float p = 0.0f;
    for (float v : c.samples) p = std::max(p, std::abs(v));
    return p;
}

// Root mean square over a window, to tell a sound from silence.
float Loudness(const engine::AudioClip& c, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < std::min(c.samples.size(), from + count); ++i) sum += c.samples[i] * c.samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(SoundSynthTest, EveryEffectIsAShortCleanSoundAtTheMixersRate) {
    const auto& fx = SoundSynth::Effects();
    struct Case {
        engine::AudioClipRef clip;
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {fx.motor, "Motor", 0.2f, 1.0f},  {fx.grab, "Grab", 0.1f, 0.6f},   {fx.drop, "Drop", 0.1f, 0.6f},
        {fx.toyCaught, "ToyCaught", 0.2f, 1.0f}, {fx.win, "Win", 0.6f, 2.0f}, {fx.lose, "Lose", 0.6f, 2.0f},
        {fx.button, "Button", 0.02f, 0.15f}, {fx.miss, "Miss", 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->name, c.name);
        EXPECT_EQ(c.clip->sampleRate, engine::AudioMixer::kSampleRate);
        EXPECT_GE(c.clip->Duration(), c.minSeconds);
        EXPECT_LE(c.clip->Duration(), c.maxSeconds);
        EXPECT_TRUE(std::all_of(c.clip->samples.begin(), c.clip->samples.end(), [](float v) { return std::isfinite(v); }));
        // Loud enough to hear, with headroom for a few at once.
        EXPECT_GT(Peak(*c.clip), 0.4f);
        EXPECT_LE(Peak(*c.clip), 0.9f);
        EXPECT_GT(Loudness(*c.clip, 0, c.clip->samples.size()), 0.02f);
    }
}

TEST(SoundSynthTest, OneShotsStartAndEndAtRestSoTheyDoNotClick) {
    const auto& fx = SoundSynth::Effects();
    for (const auto& clip : {fx.grab, fx.drop, fx.toyCaught, fx.win, fx.lose, fx.button, fx.miss}) {
        SCOPED_TRACE(clip->name);
        EXPECT_LT(std::abs(clip->samples.front()), 0.05f);
        EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
    }
}

TEST(SoundSynthTest, TheMotorLoopJoinsWithoutASeam) {
    const auto& s = SoundSynth::Effects().motor->samples;
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // Wrapping from the last sample to the first is no bigger a step than any inside.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(SoundSynthTest, EffectsAreMadeOnceAndDoNotTouchTheGamesRandomNumbers) {
    engine::Random::InitState(77);
    const uint32_t first = engine::Random::NextUInt();
    engine::Random::InitState(77);
    SoundSynth::Grab();
    SoundSynth::Motor();
    EXPECT_EQ(engine::Random::NextUInt(), first);
    const auto& a = SoundSynth::Effects();
    const auto& b = SoundSynth::Effects();
    EXPECT_EQ(a.win.get(), b.win.get());
    std::set<std::string> names;
    for (const auto& clip : a.All()) names.insert(clip->name);
    EXPECT_EQ(names.size(), 8u);
    // Made afresh, a clip comes out the same sample for sample.
    EXPECT_EQ(SoundSynth::Grab()->samples, a.grab->samples);
}

// Where nothing is heard the stand-ins take the effects' places: same names and
// lengths, so voices end on time, and nothing but silence in them.
TEST(SoundSynthTest, SilentStandInsMatchTheEffectsInNameAndLength) {
    const auto real = SoundSynth::Effects().All();
    const auto silent = SoundSynth::Silent().All();
    ASSERT_EQ(real.size(), silent.size());
    for (size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(silent[i]->name, real[i]->name);
        EXPECT_EQ(silent[i]->sampleRate, real[i]->sampleRate);
        EXPECT_EQ(silent[i]->samples.size(), real[i]->samples.size()) << real[i]->name;
        EXPECT_EQ(Peak(*silent[i]), 0.0f) << real[i]->name;
    }
    // Making the stand-ins leaves the real effects as they were.
    EXPECT_EQ(SoundSynth::Drop()->samples, SoundSynth::Effects().drop->samples);
}

}  // namespace

/*
 * Checks the mixing of voices sample by sample on a bare AudioBus, then how the AudioMixer drives
 * its bus from the frame loop. The bus tests start voices from short made-up clips, pull a number
 * of frames and compare the output with sums worked out by hand. The mixer tests run engine frames
 * and look at which clips are still listed as playing, with and without an output marked as
 * attached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestHarness.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// The default rate equals the bus rate, so one clip sample becomes one output frame unless a test
// passes another rate.
AudioClipRef Clip(std::vector<float> samples, const char* name = "clip", int rate = AudioBus::kSampleRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return c;
}

std::vector<float> Pull(AudioBus& bus, int frames) {
    // The filler lies far outside the -1 to 1 output range, so a frame that Mix skips, or adds to
    // instead of overwriting, shows up in the comparison.
    std::vector<float> out(frames, -9.0f);
    bus.Mix(out.data(), frames);
    return out;
}

TEST(AudioBusTest, VoicesAreScaledByTheirVolumeSummedAndLimited) {
    struct Case {
        std::vector<std::pair<float, float>> voices;  // sample value, volume
        float expected;
    };
    const Case cases[] = {
        {{}, 0.0f},
        {{{0.5f, 0.5f}}, 0.25f},
        {{{0.5f, 1.0f}, {-0.2f, 1.0f}}, 0.3f},
        {{{0.8f, 1.0f}, {0.7f, 1.0f}}, 1.0f},     // limited, never wrapped
        {{{-0.8f, 1.0f}, {-0.7f, 1.0f}}, -1.0f},
    };
    for (const Case& c : cases) {
        AudioBus bus;
        // The clips are longer than the 32 frames pulled, so no voice ends early. A new voice
        // starts at its full volume without a ramp, as the very first sample must match too.
        for (auto [value, volume] : c.voices) bus.Play(Clip(std::vector<float>(64, value)), volume);
        for (float v : Pull(bus, 32)) ASSERT_FLOAT_EQ(v, c.expected);
    }
}

TEST(AudioBusTest, AOneShotEndsWithItsSamplesAndALoopWrapsAround) {
    AudioBus bus;
    bus.Play(Clip({0.1f, 0.2f, 0.3f}, "once"));
    bus.Play(Clip({0.01f, 0.02f}, "loop"), 1.0f, true);
    std::vector<float> out = Pull(bus, 6);
    // The first three frames add both clips, for example 0.3 + 0.01 = 0.31; after that only the
    // loop is left, alternating between its two samples.
    const float expected[] = {0.11f, 0.22f, 0.31f, 0.02f, 0.01f, 0.02f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(bus.PlayingClips(), std::vector<std::string>{"loop"});
}

TEST(AudioBusTest, StoppingFadesOutWithinTheRampAndFreesTheVoice) {
    AudioBus bus;
    AudioBus::VoiceId id = bus.Play(Clip(std::vector<float>(10000, 1.0f)), 1.0f, true);
    Pull(bus, 100);
    bus.Stop(id);
    // A stopped voice counts as not playing at once, although its fade-out is still to be mixed.
    EXPECT_FALSE(bus.IsPlaying(id));
    std::vector<float> out = Pull(bus, AudioBus::kRampSamples + 10);
    // No step down: each sample is at most one ramp step below the one before.
    float before = 1.0f;
    for (float v : out) {
        EXPECT_LE(before - v, 1.0f / AudioBus::kRampSamples + 1e-5f);
        before = v;
    }
    EXPECT_FLOAT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(bus.PlayingClips().empty());
}

TEST(AudioBusTest, AVolumeChangeGlidesInsteadOfJumping) {
    AudioBus bus;
    AudioBus::VoiceId id = bus.Play(Clip(std::vector<float>(10000, 1.0f)), 0.0f, true);
    bus.SetVolume(id, 1.0f);
    std::vector<float> out = Pull(bus, AudioBus::kRampSamples * 2);
    EXPECT_LT(out[0], 0.01f);
    // The ramp is linear, so a change from 0 to 1 is half done after half of kRampSamples.
    EXPECT_NEAR(out[AudioBus::kRampSamples / 2], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(out.back(), 1.0f);
}

TEST(AudioBusTest, AClipAtHalfTheRateIsStretchedWithInterpolation) {
    AudioBus bus;
    bus.Play(Clip({0.0f, 0.4f, 0.8f}, "slow", AudioBus::kSampleRate / 2));
    std::vector<float> out = Pull(bus, 7);
    // Each clip sample spans two output frames, with the midpoint between neighbours filled in.
    // Past the last sample the voice slides towards silence, hence 0.4 between 0.8 and 0.
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f, 0.0f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(AudioBusTest, AnEmptyClipGetsNoVoice) {
    AudioBus bus;
    // 0 is the id that means no voice, returned for a clip without samples and for a null clip
    // alike.
    EXPECT_EQ(bus.Play(Clip({})), 0u);
    EXPECT_EQ(bus.Play(nullptr), 0u);
    EXPECT_TRUE(bus.PlayingClips().empty());
}

class AudioMixerTest : public testing_support::EngineTest {};

TEST_F(AudioMixerTest, WithoutADeviceTheFrameLoopPlaysVoicesOutOnTime) {
    auto& mixer = engine->System<AudioMixer>();
    // A tenth of a second: still sounding after 5 frames of 1/60 s, gone after 7.
    mixer.Play(Clip(std::vector<float>(AudioBus::kSampleRate / 10, 0.5f), "blip"));
    AudioMixer::VoiceId loop = mixer.Play(Clip(std::vector<float>(100, 0.1f), "hum"), 1.0f, true);
    engine->RunFrames(5);
    EXPECT_EQ(mixer.PlayingClips(), (std::vector<std::string>{"blip", "hum"}));
    engine->RunFrames(2);
    // The one-shot lasts six frames, so checking after five and seven keeps clear of rounding at
    // the exact end.
    EXPECT_EQ(mixer.PlayingClips(), std::vector<std::string>{"hum"});
    mixer.Stop(loop);
    engine->RunFrames(2);
    EXPECT_TRUE(mixer.PlayingClips().empty());
}

TEST_F(AudioMixerTest, WhileADeviceIsAttachedTheFrameLoopLeavesTheVoicesAlone) {
    auto& mixer = engine->System<AudioMixer>();
    // With an output attached, the device is the one to pull samples; if the frame loop pulled as
    // well, voices would run out too early. Nothing pulls here, so even a 100-sample one-shot is
    // still listed after ten frames.
    mixer.Bus()->SetOutputAttached(true);
    mixer.Play(Clip(std::vector<float>(100, 0.5f), "blip"));
    engine->RunFrames(10);
    EXPECT_EQ(mixer.PlayingClips(), std::vector<std::string>{"blip"});
}

}  // namespace

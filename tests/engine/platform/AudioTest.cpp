/*
 * Checks the two ways playback moves on: pulled by an open audio device on its own thread, or
 * advanced by engine frames when no device opens. Each test picks an SDL driver through the
 * environment, asks the engine's audio system to open, then watches the mixer's list of playing
 * clips run empty. The driver must be chosen before Open, or the choice comes too late.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestHarness.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Audio.h"

using namespace engine;

namespace {

// SDL picks its audio driver from the environment when the subsystem starts.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* name) {
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved = old, had = true;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedAudioDriver() {
        if (had) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string saved;
    // Kept apart from saved, so a variable that was set but empty is restored as empty instead of
    // being unset.
    bool had = false;
};

AudioClipRef Blip(int samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = "blip";
    c->samples.assign(samples, 0.25f);
    return c;
}

class AudioDeviceTest : public testing_support::EngineTest {};

TEST_F(AudioDeviceTest, AnOpenDevicePullsTheMixFromItsOwnThread) {
    ScopedAudioDriver driver("dummy");
    auto& audio = engine->System<platform::Audio>();
    std::string error;
    ASSERT_TRUE(audio.Open(error)) << error;
    auto& mixer = engine->System<AudioMixer>();
    EXPECT_TRUE(mixer.Bus()->OutputAttached());
    mixer.Play(Blip(AudioMixer::kSampleRate / 20));
    // No frames run: only the device can play the voice out.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a device that never pulls into a failed check below instead of a test
    // that hangs.
    while (!mixer.PlayingClips().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(mixer.PlayingClips().empty());
    audio.Close();
    EXPECT_FALSE(mixer.Bus()->OutputAttached());
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameRunsOnAndTheFramesAdvanceTheSound) {
    ScopedAudioDriver driver("no-such-driver");
    auto& audio = engine->System<platform::Audio>();
    std::string error;
    EXPECT_FALSE(audio.Open(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(audio.IsOpen());
    auto& mixer = engine->System<AudioMixer>();
    mixer.Play(Blip(AudioMixer::kSampleRate / 20));
    engine->RunFrames(4);
    EXPECT_TRUE(mixer.PlayingClips().empty());
}

}  // namespace

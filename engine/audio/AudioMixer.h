#pragma once
// The game's way to sound: plays clips on the shared AudioBus. The audio
// device (engine/platform/Audio) pulls the mix from its own thread; where
// there is no device the frame loop advances the voices instead, so a
// one-shot ends on time and a headless run keeps the same voices as a
// windowed one.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioMixer : public EngineSystem {
public:
    using VoiceId = AudioBus::VoiceId;
    static constexpr int kSampleRate = AudioBus::kSampleRate;

    VoiceId Play(AudioClipRef clip, float volume = 1.0f, bool loop = false) { return bus->Play(std::move(clip), volume, loop); }
    void Stop(VoiceId id) { bus->Stop(id); }
    void StopAll() { bus->StopAll(); }
    void SetVolume(VoiceId id, float volume) { bus->SetVolume(id, volume); }
    bool IsPlaying(VoiceId id) const { return bus->IsPlaying(id); }
    std::vector<std::string> PlayingClips() const { return bus->PlayingClips(); }

    // What a device holds on to while it plays.
    std::shared_ptr<AudioBus> Bus() const { return bus; }

    void EndFrame() override;

private:
    std::shared_ptr<AudioBus> bus = std::make_shared<AudioBus>();
    double pendingFrames = 0.0;  // fractional samples carried between frames
};

}  // namespace engine

#include "engine/audio/AudioMixer.h"

#include "engine/core/Time.h"

namespace engine {

void AudioMixer::EndFrame() {
    if (bus->OutputAttached()) {
        pendingFrames = 0.0;
        return;
    }
    // Sound runs on wall-clock time, as a device would play it.
    pendingFrames += static_cast<double>(Time::UnscaledDeltaTime()) * kSampleRate;
    const int frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    if (frames > 0) bus->Advance(frames);
}

}  // namespace engine

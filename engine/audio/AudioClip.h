#pragma once
// A sound in memory: mono samples in -1..1 at a sample rate. Clips are
// shared read-only between the game and the audio device's thread.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float Duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine

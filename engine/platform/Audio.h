#pragma once
// The SDL2 audio device: opens the default output and feeds it from the
// engine's AudioMixer on SDL's audio thread. Only windowed runs open it;
// where no device can be opened the game runs on, silent, and says so once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class AudioBus;
}

namespace engine::platform {

class Audio : public EngineSystem {
public:
    ~Audio() override;
    // False with the reason when there is no usable device.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return device != 0; }
    int DeviceSampleRate() const { return sampleRate; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    // Held while the device plays, whichever engine system goes first.
    std::shared_ptr<AudioBus> bus;
    uint32_t device = 0;
    int sampleRate = 0;
    bool subsystemUp = false;
};

}  // namespace engine::platform

#include "engine/platform/Audio.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine::platform {

Audio::~Audio() { Close(); }

bool Audio::Open(std::string& error) {
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    subsystemUp = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: presses are heard at once
    want.callback = &Audio::Callback;
    bus = Engine::Current().System<AudioMixer>().Bus();
    want.userdata = bus.get();
    SDL_AudioSpec got{};
    // The mixer's format is fixed; SDL converts to whatever the device takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device) {
        error = std::string("no audio device: ") + SDL_GetError();
        Close();
        return false;
    }
    sampleRate = got.freq;
    bus->SetOutputAttached(true);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void Audio::Close() {
    if (device) {
        SDL_CloseAudioDevice(device);  // waits for the callback to return
        device = 0;
    }
    if (bus) bus->SetOutputAttached(false);
    bus.reset();
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp = false;
}

void Audio::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioBus*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace engine::platform

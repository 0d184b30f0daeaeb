#include "engine/platform/Audio.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::platform {

namespace {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void QuietAlsaLine(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints every failed probe of a machine without a sound card to the
// terminal. SDL loads the library itself; the same library, loaded here
// first and kept, takes a handler that drops those lines. The one warning
// about the missing device is ours.
void QuietAlsa() {
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaLine);
}
#else
void QuietAlsa() {}
#endif
}  // namespace

Audio::~Audio() { Close(); }

bool Audio::Open(std::string& error) {
    if (device) return true;
    QuietAlsa();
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

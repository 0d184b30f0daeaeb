#pragma once
// SDL events to the engine's input state: mouse as a touch pointer, touches,
// keys, typed text and the gyroscope.
union SDL_Event;

namespace engine::platform {

class SdlInput {
public:
    // Window events arrive in window coordinates (y down); input wants
    // drawable pixels with the origin bottom-left.
    static void Feed(const SDL_Event& e, int windowWidth, int windowHeight);
    // Reads sensors that report by polling rather than events.
    static void Poll();
    static void SetScreenSize(int drawableWidth, int drawableHeight);
};

}  // namespace engine::platform

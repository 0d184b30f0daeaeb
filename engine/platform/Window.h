#pragma once
// The game's SDL2 window with its OpenGL 3.3 core context, and the pump
// that turns platform events into input state (step 1 of every frame).
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/ScreenLayout.h"

struct SDL_Window;
union SDL_Event;

namespace engine::platform {

struct WindowOptions {
    std::string title = "Claw Crane";
    int logicalWidth = 720;    // portrait 9:16; any other shape shows the game in a portrait frame
    int logicalHeight = 1280;
    bool fitToDesktop = true;  // shrink to fit the usable desktop, keeping the aspect
    bool hidden = false;       // screenshots and benchmarks draw offscreen
    bool vsync = true;
};

class Window : public EngineSystem {
public:
    ~Window() override;
    // Creates the window and makes its context current; false with the reason.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return window != nullptr; }

    void BeginFrame() override;  // pumps the events
    void Present();
    // Blocks while the window is minimised, telling components of the pause;
    // returns early once `stop` says so (it is asked a few times a second).
    void WaitWhileMinimized(const std::function<bool()>& stop = {});
    void ToggleFullscreen();
    bool IsFullscreen() const;

    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    // Where the game is drawn in the drawable (ScreenLayout's rule); the screen
    // the game sees is this frame.
    const GameFrame& Frame() const { return frame; }
    bool CloseRequested() const { return closeRequested; }
    // A phone held sideways: the page asks to turn it, and the game waits.
    bool AsksToTurn() const { return asksToTurn; }
    SDL_Window* Handle() const { return window; }

    // Sees every event first (the debug overlay); returning true swallows it.
    std::function<bool(const SDL_Event&)> eventFilter;
    // Told of key presses the window handles itself (F1 for the overlay).
    std::function<void(int sdlKey)> onFunctionKey;

private:
    void Handle(const SDL_Event& e);
    void UpdateDrawableSize();
    void FollowDrawableSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int drawableWidth = 0, drawableHeight = 0;
    int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;  // before full screen
    GameFrame frame;
    bool closeRequested = false;
    bool asksToTurn = false;
    bool minimized = false;
    bool hidden = false;  // offscreen runs keep the screen size of their target
    SdlInput input;
};

}  // namespace engine::platform

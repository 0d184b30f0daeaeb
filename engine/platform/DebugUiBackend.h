#pragma once
// The window's side of the debug overlay: Dear ImGui's SDL backend on the
// game's window, fed the window's events, and the key that opens the overlay.
// The overlay itself (engine/render) draws with ImGui and knows no SDL.
#include <functional>

namespace engine::platform {

class Window;

class DebugUiBackend {
public:
    // Starts the backend on the window (its GL context current). While
    // `shown()` holds, the window's events go to ImGui too, and those ImGui
    // wants (a click on one of its windows, typing) go no further. F1 calls
    // `toggle`.
    static void Attach(Window& window, std::function<bool()> shown, std::function<void()> toggle);
    static void Detach();
    // Before ImGui's own NewFrame, every drawn frame of the overlay.
    static void NewFrame();
};

}  // namespace engine::platform

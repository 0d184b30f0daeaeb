#pragma once
// Everything a windowed run needs, opened in order and closed in reverse:
// the window and its context, the renderer, the debug overlay and, for
// screenshots, an offscreen target of a fixed size.
#include <memory>
#include <string>

#include "engine/render/Screenshot.h"

namespace engine::platform {
class Window;
}

namespace engine::render {

class RenderTarget;
class Renderer;

struct GraphicsOptions {
    bool offscreen = false;  // draw into a fixed-size target in a hidden window
    // The offscreen target's size, or the window's when fixedWindowSize is set
    // (otherwise the window is 720x1280 shrunk to fit the desktop).
    int width = 720, height = 1280;
    bool fixedWindowSize = false;
    bool vsync = true;
};

class GraphicsSession {
public:
    GraphicsSession();
    ~GraphicsSession();
    GraphicsSession(const GraphicsSession&) = delete;
    GraphicsSession& operator=(const GraphicsSession&) = delete;

    // Needs a running engine; false with the reason (no display, no GL 3.3).
    bool Open(const GraphicsOptions& options, std::string& error);
    void Close();
    // Points the renderer at the window's current size (it may have been resized).
    void FollowWindowSize();
    // The last frame drawn offscreen, top row first.
    PixelImage ReadOffscreen() const;
    // Waits until the frame's drawing is done. A loop that never presents (a
    // screenshot run) would otherwise queue frame after frame, without bound.
    void FinishFrame();

    platform::Window* GetWindow() const { return window; }
    Renderer* GetRenderer() const { return renderer; }

private:
    GraphicsOptions options;
    platform::Window* window = nullptr;
    Renderer* renderer = nullptr;
    std::unique_ptr<RenderTarget> target;
};

}  // namespace engine::render

#pragma once
// The run with a window: the frame loop at the target rate with vsync, or a
// screenshot drawn offscreen (720x1280 unless --size says) after a number of frames.
#include <csignal>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "engine/render/GraphicsSession.h"

namespace engine {
class Engine;
}

namespace app {

class WindowedRun {
public:
    // Opens the window and the renderer before any content is made, so the
    // scene sees the real screen size from its first frame.
    bool Open(const Options& options, std::string& error);
    // Runs until the window closes, the frames or seconds asked for are done,
    // or `stop` is set (Ctrl+C, SIGTERM), then calls `done` with the process
    // status; `frames` counts the frames drawn. On the web the browser runs the
    // frames and this returns at once: the engine, `frames` and this object
    // must live on the heap.
    void Loop(engine::Engine& engine, long long& frames, const volatile std::sig_atomic_t& stop,
              std::function<void(int status)> done);

    static constexpr int kShotWidth = 720;
    static constexpr int kShotHeight = 1280;
    static constexpr long long kShotFrames = 60;

private:
    int FinishScreenshot();
    Options options;
    engine::render::GraphicsSession graphics;
};

}  // namespace app

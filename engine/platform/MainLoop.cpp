#include "engine/platform/MainLoop.h"

#include <chrono>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <thread>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__
namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<Loop> owned(loop);
    auto done = std::move(owned->done);
    if (done) done();
}
}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> done) {
    auto* loop = new Loop{std::move(frame), std::move(done)};
    // 0: the browser's own refresh rate; 1: unwind now, as if the loop never ended.
    emscripten_set_main_loop_arg(Tick, loop, 0, 1);
}

void MainLoop::Pace(double, double) {}
#else
void MainLoop::Run(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    if (done) done();
}

void MainLoop::Pace(double spent, double fps) {
    if (fps <= 0) return;
    double wait = 1.0 / fps - spent;  // where vsync is off or runs faster than the target
    if (wait > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}
#endif

}  // namespace engine::platform

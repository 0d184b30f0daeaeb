#include "engine/platform/MainLoop.h"

#include <chrono>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <cxxabi.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>
#else
#include <thread>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__
namespace {
// The words of the desktop's C++ runtime for an uncaught exception, then the
// end. Only C++ exceptions are caught for it: the loop's own way back to the
// browser is a JavaScript exception, which must pass.
[[noreturn]] void EndWithUncaught(const std::exception& e) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const std::string type = status == 0 && name ? name : typeid(e).name();
    std::free(name);
    std::fprintf(stderr, "terminate called after throwing an instance of '%s'\n  what():  %s\n", type.c_str(), e.what());
    std::fflush(stderr);
    std::abort();
}

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    bool more = false;
    try {
        more = loop->frame();
    } catch (const std::exception& e) {
        EndWithUncaught(e);
    }
    if (more) return;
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

int MainLoop::RunProgram(int (*body)(int, char**), int argc, char** argv) {
    try {
        return body(argc, argv);
    } catch (const std::exception& e) {
        EndWithUncaught(e);
    }
}
#else
int MainLoop::RunProgram(int (*body)(int, char**), int argc, char** argv) { return body(argc, argv); }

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

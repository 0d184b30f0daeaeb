#pragma once
// The frame loop's one entry point. On the desktop the loop is ours: frames
// run back to back, each paced to the target rate. On the web the browser
// owns the loop: it calls the frame once per display refresh, and Run hands
// the frame over and never returns (the caller's stack is gone afterwards,
// so whatever the frames use must live on the heap). No ASYNCIFY.
#include <functional>

namespace engine::platform {

class MainLoop {
public:
    // Runs the program's main body. An exception that escapes it, or a frame,
    // ends the program as the desktop's runtime does, and is told the same way
    // (its type and what()), where the web's runtime would only say
    // "[object WebAssembly.Exception]".
    static int RunProgram(int (*body)(int, char**), int argc, char** argv);
    // Runs `frame` until it returns false, then `done`.
    static void Run(std::function<bool()> frame, std::function<void()> done);
    // Waits out the rest of a frame of a target rate, given the seconds it took
    // so far; nothing on the web, where the browser paces the frames.
    static void Pace(double spentSeconds, double framesPerSecond);
    // True where Run returns only after the loop has ended.
    static constexpr bool kReturns =
#ifdef __EMSCRIPTEN__
        false;
#else
        true;
#endif
};

}  // namespace engine::platform

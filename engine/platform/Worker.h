#pragma once
// A piece of work run off the caller's path. On the desktop it runs on a
// thread of its own, started at once. The web build has no threads: the work
// waits for the start of the next frame on the main loop instead (or for
// Wait, whichever comes first), and runs there.
#include <functional>
#include <memory>

namespace engine::platform {

class Worker {
public:
    explicit Worker(std::function<void()> work);
    // Waits for the work to end, so it never outlives what it writes to.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Returns once the work has run (at once when called from the work itself).
    void Wait();

    struct State;

private:
    std::unique_ptr<State> state;
};

}  // namespace engine::platform

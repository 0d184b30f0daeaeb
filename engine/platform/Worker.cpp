/*
 * Runs a piece of work either on its own thread or, in the web build, from a queue emptied at the
 * start of a frame. There the Worker owns the State and the queue only points to it, so Wait takes
 * it off the queue before running it.
 */
#include "engine/platform/Worker.h"

#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#else
#include <thread>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__
struct Worker::State {
    std::function<void()> work;  // empty once run
    void Run() {
        if (!work) return;
        // Moved out and cleared before the call, so a Wait made from inside the work finds nothing
        // to run and returns.
        auto run = std::move(work);
        work = nullptr;
        run();
    }
};

namespace {
// Runs the waiting work at the start of a frame, on the main loop.
class DeferredWork : public EngineSystem {
public:
    void BeginFrame() override {
        std::vector<Worker::State*> due;
        // Work added while this batch runs lands in the emptied list and waits for the next frame.
        due.swap(waiting);
        for (Worker::State* s : due) s->Run();
    }
    void Add(Worker::State* s) { waiting.push_back(s); }
    void Remove(Worker::State* s) { waiting.erase(std::remove(waiting.begin(), waiting.end(), s), waiting.end()); }

private:
    std::vector<Worker::State*> waiting;
};

// Waiting passes false, so it never creates the queue just to look in it.
DeferredWork* Deferred(bool make) {
    if (!Engine::HasCurrent()) return nullptr;
    return make ? &Engine::Current().System<DeferredWork>() : Engine::Current().FindSystem<DeferredWork>();
}
}  // namespace

Worker::Worker(std::function<void()> work) : state(std::make_unique<State>()) {
    state->work = std::move(work);
    // With no current engine nothing is queued, and the work runs in Wait or the destructor.
    if (DeferredWork* d = Deferred(true)) d->Add(state.get());
}

Worker::~Worker() { Wait(); }

void Worker::Wait() {
    if (DeferredWork* d = Deferred(false)) d->Remove(state.get());
    state->Run();
}
#else
struct Worker::State {
    std::thread thread;
};

Worker::Worker(std::function<void()> work) : state(std::make_unique<State>()) {
    state->thread = std::thread(std::move(work));
}

Worker::~Worker() {
    Wait();
    // Only the work itself, ending its own worker, gets here with the thread still running.
    if (state->thread.joinable()) state->thread.detach();
}

void Worker::Wait() {
    // A thread cannot join itself, and one already joined is no longer joinable, so a second Wait
    // returns at once.
    if (state->thread.joinable() && state->thread.get_id() != std::this_thread::get_id()) state->thread.join();
}
#endif

}  // namespace engine::platform

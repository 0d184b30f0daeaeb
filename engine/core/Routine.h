#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Blink(Image* img) {
//       for (;;) { img->color.a = 1 - img->color.a; co_await WaitForSeconds{0.5f}; }
//   }
//   auto run = StartCoroutine(Blink(image));
//
// A Routine is one resumable object: copies share it, and starting it again
// after a stop continues where it stopped. Each start is a run, identified by
// the RoutineHandle that the runner returns. Coroutine parameters are copied
// into the frame, so pass values or pointers, never references to locals.
//
// GCC 12 frees a lambda written inside a co_await too early when its captures
// need destroying (a shared_ptr, a string): capture pointers and numbers, or
// name the wait first (`WaitUntil ready{...}; co_await ready;`).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class RoutineRun;
class AsyncOperation;

using RoutineHandle = std::shared_ptr<RoutineRun>;

// Waits a routine can make.
struct NextFrame {};
// Seconds of game time, resumed in the first frame that reaches them. Waits
// made one right after another count from where the last one was due, not
// from the later frame that resumed it, so a chain of 0.1 s waits keeps a
// 0.1 s beat at 15 frames a second as at 120.
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitUntil {
    std::function<bool()> condition;
};
// Resume right after the next physics step (its triggers told), inside the
// fixed-tick loop. Motion stepped this way moves the same amount per physics
// step at any frame rate; a frame with no step due does not resume it, a slow
// frame resumes it once per step.
struct NextFixedStep {};
// Seconds of fixed-step game time, resumed after the physics step that reaches them.
struct WaitForFixedSeconds {
    float seconds = 0;
};

enum class WaitKind { None, Frame, Seconds, Run, Async, Until, FixedStep, FixedSeconds };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitState {
        WaitKind kind = WaitKind::None;
        double until = 0;            // game time for Seconds, fixed time for FixedSeconds
        long long frame = 0;         // frame count at suspension
        long long fixedStep = 0;     // fixed steps taken at suspension
        RoutineHandle run;           // for Run
        std::shared_ptr<AsyncOperation> async;
        std::function<bool()> condition;
    };

    struct promise_type {
        WaitState wait;
        // When resumed from a WaitForSeconds, the game time it was due at;
        // below 0 once the routine has made any other wait.
        double chainFrom = -1;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        struct Awaiter {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(Handle) noexcept {}
            void await_resume() noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(NextFixedStep);
        Awaiter await_transform(const WaitForFixedSeconds& w);
        Awaiter await_transform(const WaitForSeconds& w);
        Awaiter await_transform(const WaitUntil& w);
        Awaiter await_transform(const RoutineHandle& run);
        Awaiter await_transform(const std::shared_ptr<AsyncOperation>& op);
    };

    Routine() = default;
    bool Valid() const { return frame != nullptr; }
    bool Done() const;
    bool operator==(const Routine& o) const { return frame == o.frame; }

private:
    friend class RoutineScheduler;
    friend class RoutineRun;
    struct Frame {
        Handle h;
        bool running = false;  // resumed right now; guards against re-entry
        ~Frame() { if (h) h.destroy(); }
    };
    explicit Routine(Handle h) : frame(std::make_shared<Frame>()) { frame->h = h; }
    std::shared_ptr<Frame> frame;
};

// One start of a routine on a host component.
class RoutineRun {
public:
    bool IsRunning() const { return running; }
    bool Finished() const { return finished; }  // the routine reached its end
    Component* Host() const { return host.Get(); }
    const Routine& GetRoutine() const { return routine; }

private:
    friend class RoutineScheduler;
    Routine routine;
    Ref<Component> host;
    bool running = true;
    bool finished = false;
    std::vector<std::weak_ptr<RoutineRun>> waiters;
};

// Owned by the engine: runs routines in the routine phase of each frame, and
// those waiting for fixed steps after each physics step.
class RoutineScheduler {
public:
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const RoutineHandle& run);
    void StopAll(const Component* host);
    void ResumeDue();       // the routine phase
    void ResumeFixedDue();  // after each physics step: routines waiting for fixed steps
    size_t RunningCount() const;

private:
    void Resume(bool fixedPhase);
    void Step(const RoutineHandle& run);
    void End(const RoutineHandle& run, bool finished);
    bool Due(const RoutineRun& run) const;
    std::vector<RoutineHandle> runs;
    bool inPhase = false;
};

}  // namespace engine

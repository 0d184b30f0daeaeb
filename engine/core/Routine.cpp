/*
 * Runs coroutines in slices between their waits. A co_await lands in an await_transform, which
 * records in the promise what the routine waits for; the scheduler later reads that record in Due
 * and resumes the body in Step. Start runs the first slice at once, and the two resume passes run
 * the later ones, for the frame and for fixed steps. Ending a run only marks it, and the frame or
 * fixed pass drops marked runs from the list when its loop is over.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current().GetTime(); }
bool IsFixedWait(WaitKind k) { return k == WaitKind::FixedStep || k == WaitKind::FixedSeconds; }
}  // namespace

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
    chainFrom = -1;
    wait = {};
    wait.kind = WaitKind::Frame;
    wait.frame = T().frameCount;
    return {false};
}

Awaiter Routine::promise_type::await_transform(NextFixedStep) {
    chainFrom = -1;
    wait = {};
    wait.kind = WaitKind::FixedStep;
    wait.frame = T().frameCount;
    wait.fixedStep = T().fixedStepCount;
    return {false};
}

Awaiter Routine::promise_type::await_transform(const WaitForFixedSeconds& w) {
    chainFrom = -1;
    wait = {};
    wait.kind = WaitKind::FixedSeconds;
    wait.frame = T().frameCount;
    wait.fixedStep = T().fixedStepCount;
    // Counted from the last step taken, the clock the waiting routine steps with.
    wait.until = T().fixedTime + w.seconds;
    return {false};
}

// After a wait due at 1.0 that resumed at 1.05, a 0.1 second wait is due at 1.1, not 1.15. The
// minimum matters when a stopped routine is started again before its wait was due: chainFrom then
// lies in the future, and counting starts from now.
Awaiter Routine::promise_type::await_transform(const WaitForSeconds& w) {
    // Straight after another wait of seconds, the frame's overshoot of it is
    // not lost: this one counts from where that one was due.
    const double from = chainFrom >= 0 ? std::min(chainFrom, T().time) : T().time;
    chainFrom = -1;
    wait = {};
    wait.kind = WaitKind::Seconds;
    wait.frame = T().frameCount;
    wait.until = from + w.seconds;
    return {false};
}

Awaiter Routine::promise_type::await_transform(const WaitUntil& w) {
    chainFrom = -1;
    // A condition that already holds, or an empty one, lets the body go on without suspending. An
    // exception thrown by this first test surfaces in the routine's own body; one from a later
    // test is caught in Resume.
    if (!w.condition || w.condition()) return {true};
    wait = {};
    wait.kind = WaitKind::Until;
    wait.frame = T().frameCount;
    wait.condition = w.condition;
    return {false};
}

Awaiter Routine::promise_type::await_transform(const RoutineHandle& run) {
    chainFrom = -1;
    if (!run || !run->IsRunning()) return {true};
    wait = {};
    wait.kind = WaitKind::Run;
    wait.frame = T().frameCount;
    wait.run = run;
    return {false};
}

Awaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    chainFrom = -1;
    if (!op || op->isDone) return {true};
    wait = {};
    wait.kind = WaitKind::Async;
    wait.frame = T().frameCount;
    wait.async = op;
    return {false};
}

bool Routine::Done() const { return frame && frame->h && frame->h.done(); }

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    auto run = std::make_shared<RoutineRun>();
    run->routine = std::move(routine);
    run->host = host;
    if (!run->routine.Valid() || run->routine.Done()) {
        run->running = false;
        run->finished = true;
        return run;
    }
    // Resuming a coroutine that is already executing is undefined behaviour, so this start is
    // refused and its run comes back neither running nor finished.
    if (run->routine.frame->running) {
        Log::Error("A routine cannot start itself while it runs", host);
        run->running = false;
        return run;
    }
    // One routine object advances in one run at a time: a new start takes it over.
    for (auto& other : runs)
        if (other->running && other->routine == run->routine) End(other, false);
    // Listed before its first slice, so that a StopAll called from the body finds this run too.
    runs.push_back(run);
    Step(run);
    return run;
}

void RoutineScheduler::Step(const RoutineHandle& run) {
    std::shared_ptr<Routine::Frame> keep = run->routine.frame;  // the body may drop the last owner
    auto& promise = keep->h.promise();
    // Must be read before the wait is cleared on the next line, since it carries the due time over
    // to a following WaitForSeconds.
    promise.chainFrom = promise.wait.kind == WaitKind::Seconds ? promise.wait.until : -1;
    promise.wait = {};
    keep->running = true;
    keep->h.resume();
    keep->running = false;
    if (promise.failure) {
        std::string what = "unknown failure";
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // A failed routine counts as finished, so routines awaiting it go on.
        promise.failure = nullptr;
        Engine::ReportFailure(run->host.Get(), "routine", what.c_str());
        End(run, true);
        return;
    }
    if (keep->h.done()) {
        End(run, true);
        return;
    }
    // Registered as a weak pointer, so awaiting a run does not keep the waiter alive.
    if (promise.wait.kind == WaitKind::Run && promise.wait.run) promise.wait.run->waiters.push_back(run);
}

void RoutineScheduler::End(const RoutineHandle& run, bool finished) {
    // The first end wins: a run stopped from inside its own body stays unfinished even if that
    // body then reaches its end.
    if (!run->running) return;
    run->running = false;
    run->finished = finished;
    auto waiters = std::move(run->waiters);
    if (!inPhase) return;  // the routine phase will see the end and resume them
    for (auto& w : waiters) {
        RoutineHandle r = w.lock();
        if (!r || !r->running || r->routine.frame->running) continue;
        auto& wait = r->routine.frame->h.promise().wait;
        // The waiter may have moved on to another wait since it registered, so its current wait is
        // checked again. Stepping it here lets it continue in the same phase even when it stands
        // earlier in the list than the run it awaited.
        if (wait.kind == WaitKind::Run && wait.run == run && Due(*r)) Step(r);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& run) {
    if (run) End(run, false);
}

void RoutineScheduler::StopAll(const Component* host) {
    for (size_t i = 0; i < runs.size(); ++i) {
        // A copy of the handle, because End can resume waiters whose bodies start routines, and
        // the list may then reallocate.
        auto r = runs[i];
        if (r->running && r->host.Get() == host) End(r, false);
    }
}

bool RoutineScheduler::Due(const RoutineRun& run) const {
    const auto& wait = run.routine.frame->h.promise().wait;
    const TimeState& t = Engine::Current().GetTime();
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return t.frameCount > wait.frame;
        // The small tolerance accepts a summed time that falls a hair short of the due time, which
        // would otherwise cost another frame.
        case WaitKind::Seconds: return t.frameCount > wait.frame && t.time + 1e-6 >= wait.until;
        // No frame test here, so a waiter can resume in the very phase in which the awaited run
        // ended.
        case WaitKind::Run: return !wait.run || !wait.run->running;
        case WaitKind::Async: return !wait.async || wait.async->isDone;
        // Checked from the next frame on, like every other wait: a routine
        // started inside the routine phase must not resume twice in it.
        case WaitKind::Until: return t.frameCount > wait.frame && (!wait.condition || wait.condition());
        // A wait made at step count 7 is due at 8 at the earliest, and only inside the fixed-step
        // loop.
        case WaitKind::FixedStep: return t.inFixedStep && t.fixedStepCount > wait.fixedStep;
        case WaitKind::FixedSeconds:
            return t.inFixedStep && t.fixedStepCount > wait.fixedStep && t.fixedTime + 1e-6 >= wait.until;
    }
    return true;
}

void RoutineScheduler::ResumeDue() { Resume(false); }
void RoutineScheduler::ResumeFixedDue() { Resume(true); }

void RoutineScheduler::Resume(bool fixedPhase) {
    // Routines awaiting an ended run resume in the frame's phase only.
    inPhase = !fixedPhase;
    // Goes by index and reads the size anew each time, since bodies may append runs; those are
    // visited in this same pass.
    for (size_t i = 0; i < runs.size(); ++i) {
        RoutineHandle r = runs[i];
        if (!r->running || r->routine.frame->running) continue;
        if (fixedPhase && !IsFixedWait(r->routine.frame->h.promise().wait.kind)) continue;
        Component* host = r->host.Get();
        // An inactive or destroyed host ends the run rather than pausing it; activating the host
        // again does not bring it back.
        if (!host || !host->gameObject || !host->gameObject->ActiveInHierarchy()) {
            End(r, false);
            continue;
        }
        bool due = false;
        try {
            due = Due(*r);
        } catch (const std::exception& e) {
            Engine::ReportFailure(host, "routine wait", e.what());
            // A wait whose condition throws would throw again on each pass, so the run ends here.
            End(r, true);
            continue;
        }
        if (due) Step(r);
    }
    inPhase = false;
    // Erasing waits until the loop is over, so indices stay valid while bodies start and stop
    // runs.
    std::erase_if(runs, [](const RoutineHandle& r) { return !r->running; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(runs.begin(), runs.end(), [](auto& r) { return r->running; }));
}

}  // namespace engine

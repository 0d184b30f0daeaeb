/*
 * Places a tween or a whole sequence at a point in time. GoTo turns the time into a loop number
 * and a position in that loop, closes the loops passed on the way and calls ApplyAt, which eases a
 * plain tween or sends each child to its own time. Since sequences drive children through GoTo,
 * they can nest. The flags begun, finished and completionRun carry state between calls, and Rewind
 * resets the last two for the children of a looping sequence.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Tolerance in seconds, so rounding in summed times does not leave a tween just short of a
// boundary.
constexpr double kEpsilon = 1e-6;
// A frame may pass through many short loops; past this we jump.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

double TweenCore::LoopLength() const {
    if (!isSequence) return duration;
    double end = 0;
    for (const auto& c : children) end = std::max(end, c.at + c.tween->TotalLength());
    return end;
}

double TweenCore::TotalLength() const {
    // Inside a sequence an endless child plays once.
    int n = loops < 0 ? 1 : std::max(1, loops);
    // A delay of 0.5 and two loops of 1 second give 2.5; the delay is counted once, not per loop.
    return delay + LoopLength() * n;
}

bool TweenCore::Targets(const Object* o) const {
    if (target == o) return true;
    for (const auto& c : children)
        if (c.tween->Targets(o)) return true;
    return false;
}

void TweenCore::GoTo(double time) {
    if (killed) return;
    // Before the delay is over, an unstarted tween stays untouched. One that has begun goes on, so
    // a sequence can move it back to its start.
    if (time < delay - kEpsilon && !begun) return;
    if (!begun) {
        begun = true;
        if (begin && TargetAlive()) begin();
    }
    const double length = LoopLength();
    double local = std::max(0.0, time - delay);
    // Nothing to divide by: go straight to the end value, and finish unless endless.
    if (length <= kEpsilon) {
        ApplyAt(length, 0);
        finished = !Infinite();
        return;
    }
    int loop = static_cast<int>(std::floor((local + kEpsilon) / length));
    const bool endless = Infinite() && !nested;
    const int lastLoop = (loops < 0 ? 1 : std::max(1, loops)) - 1;
    // With two loops of 1 second, local = 2 gives loop 2, past the last index 1, so it is held at
    // the end of loop 1.
    if (!endless && loop > lastLoop) {
        loop = lastLoop;
        local = length * (lastLoop + 1);
        finished = true;
    }
    // A jump from loop 0 to 5000 sets this to 4999, so one loop is still closed properly.
    if (loop > loopApplied + kMaxLoopsPerStep) loopApplied = loop - 1;
    // Each passed loop is brought to its exact end first, so relative tweens add their full amount
    // and children complete before the rewind.
    while (loopApplied < loop) {
        EndLoop(loopApplied);
        ++loopApplied;
        if (loopType != LoopType::Yoyo) Rewind();
    }
    if (loop < loopApplied) loopApplied = loop;
    ApplyAt(finished ? length : local - length * loop, loop);
}

void TweenCore::GoToEnd() {
    if (!Infinite()) {
        GoTo(TotalLength() + kEpsilon);
        return;
    }
    // An endless tween completes the loop it is in.
    if (!begun) {
        begun = true;
        if (begin && TargetAlive()) begin();
    }
    // Shows the end state without setting finished.
    ApplyAt(LoopLength(), loopApplied);
}

void TweenCore::ApplyAt(double local, int loop) {
    const double length = LoopLength();
    double u = length > kEpsilon ? std::clamp(local / length, 0.0, 1.0) : 1.0;
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // Odd yoyo loops run in reverse: a quarter of the way in, u = 0.25 becomes 0.75.
    if (backwards) u = 1.0 - u;
    const int cycle = loopType == LoopType::Incremental ? loop : 0;
    if (isSequence) {
        const double p = u * length;
        auto place = [p](Child& c) {
            double t = p - c.at;
            // A child whose turn has not come is left alone, so its begin reads the start value
            // after earlier children have moved the target.
            if (t < 0 && !c.tween->begun) return;
            // The small excess at the top lets the child pass its end and be marked finished.
            c.tween->GoTo(std::clamp(t, 0.0, c.tween->TotalLength() + kEpsilon));
            if (c.tween->finished) c.tween->RunOnComplete();
        };
        // In reverse the earlier parts write last, so where two parts drive the same value, the
        // earlier one prevails.
        if (backwards) for (auto it = children.rbegin(); it != children.rend(); ++it) place(*it);
        else for (auto& c : children) place(c);
        return;
    }
    if (apply && TargetAlive()) apply(EvaluateEase(ease, static_cast<float>(u)), cycle);
}

void TweenCore::EndLoop(int loop) { ApplyAt(LoopLength(), loop); }

void TweenCore::Rewind() {
    if (isSequence) {
        // Back to the start state, the latest parts first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            it->tween->loopApplied = 0;
            it->tween->finished = false;
            it->tween->completionRun = false;
            if (it->tween->rewind && it->tween->TargetAlive()) it->tween->rewind();
            // The child has normally begun by now, so this writes its start value even if it has a
            // delay.
            it->tween->GoTo(0);
        }
        return;
    }
    if (rewind && TargetAlive()) rewind();
}

}  // namespace engine

namespace engine {

void TweenCore::RunOnComplete() {
    if (completionRun) return;
    // Set before the call, so a callback that leads back here does not run twice.
    completionRun = true;
    if (!onComplete) return;
    try {
        onComplete();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween's completion failed: ") + e.what());
    }
}

}  // namespace engine

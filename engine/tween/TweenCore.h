#pragma once
// The shared state of one tween or sequence. Handles (Tween, Sequence) point
// at it; the TweenSystem advances the ones that are not nested.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart = 0, Yoyo, Incremental };

struct TweenCore {
    // Tweens of a destroyed target stop without a word.
    Object* target = nullptr;
    std::shared_ptr<ObjectControl> targetControl;

    float duration = 0;
    float delay = 0;
    Ease ease = DefaultEase;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;

    // Reads the start values, once, when the tween first runs.
    std::function<void()> begin;
    // Writes the value at eased progress k; `cycle` counts finished loops for
    // incremental loops and is 0 otherwise.
    std::function<void(float k, int cycle)> apply;
    // A new Restart loop begins (relative tweens forget what they added).
    std::function<void()> rewind;
    std::function<void()> onComplete;

    struct Child {
        std::shared_ptr<TweenCore> tween;
        double at = 0;
    };
    bool isSequence = false;
    std::vector<Child> children;
    double lastAppendAt = 0;  // where Join places its tween

    double elapsed = 0;
    int loopApplied = 0;
    bool begun = false;
    bool nested = false;
    bool killed = false;
    bool finished = false;
    bool completionRun = false;
    long long createdFrame = 0;

    bool TargetAlive() const { return !targetControl || targetControl->alive; }
    bool Infinite() const { return loops < 0; }
    // One run, delay included; a sequence counts its children.
    double LoopLength() const;
    double TotalLength() const;
    bool Targets(const Object* o) const;

    // Places the tween at `time` since its start (delay included).
    void GoTo(double time);
    // Jumps to the end state of the last loop (or the current one when endless).
    void GoToEnd();
    // Runs onComplete once; a failing callback is logged and goes no further.
    void RunOnComplete();

private:
    void ApplyAt(double local, int loop);
    void EndLoop(int loop);
    void Rewind();
};

}  // namespace engine

/*
 * Keeps running tweens in one shared list and advances each of them once per frame in
 * AfterRoutines. Killing or finishing a tween only marks it; the entry stays listed until the
 * sweep that ends the frame pass. Loops that may run callbacks walk a copy of the list, so
 * callbacks can add or kill tweens without invalidating the iteration.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem& TweenSystem::Get() { return Engine::Current().System<TweenSystem>(); }

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = Time::FrameCount();
    active.push_back(std::move(tween));
}

void TweenSystem::Adopt(const std::shared_ptr<TweenCore>& tween) {
    // The erase alone is not enough: a snapshot being walked may still hold this tween, and
    // AfterRoutines skips it there by this flag.
    tween->nested = true;
    active.erase(std::remove(active.begin(), active.end(), tween), active.end());
}

void TweenSystem::Kill(const std::shared_ptr<TweenCore>& tween, bool complete) {
    if (!tween || tween->killed || tween->finished) return;
    if (complete) {
        tween->GoToEnd();
        Finish(*tween);
    }
    tween->killed = true;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // Completion callbacks may start new tweens; walk a snapshot.
    auto snapshot = active;
    int n = 0;
    for (auto& t : snapshot) {
        // Tested at each step, since an earlier tween's callback may already have killed this one;
        // it is then not counted.
        if (t->killed || t->finished || !t->Targets(target)) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    auto snapshot = active;
    int n = 0;
    for (auto& t : snapshot) {
        if (t->killed || t->finished) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

int TweenSystem::ActiveCount(const Object* target) const {
    int n = 0;
    for (auto& t : active)
        if (!t->killed && !t->finished && t->TargetAlive() && t->Targets(target)) ++n;
    return n;
}

void TweenSystem::Finish(TweenCore& t) { t.RunOnComplete(); }

void TweenSystem::AfterRoutines(float dt) {
    const long long frame = Time::FrameCount();
    auto snapshot = active;
    for (auto& t : snapshot) {
        if (t->killed || t->finished || t->nested) continue;
        if (!t->TargetAlive()) {
            // A tween whose target is gone ends without its completion callback.
            t->killed = true;
            continue;
        }
        if (t->createdFrame >= frame) continue;  // made this frame: starts on the next
        t->elapsed += dt;
        t->GoTo(t->elapsed);
        if (t->finished && !t->killed) Finish(*t);
    }
    // Tweens added by callbacks during the walk are unmarked, so they survive this sweep.
    active.erase(std::remove_if(active.begin(), active.end(),
                                [](const auto& t) { return t->killed || t->finished || t->nested; }),
                 active.end());
}

}  // namespace engine

/*
 * Makes tweens and offers the handle that configures and stops them. The factories obtain a
 * registered TweenCore from Make and fill in its closures: begin captures the start value when the
 * tween first runs, and apply writes the value for a given progress. Handles share the core, so a
 * setter called on a copy affects the same tween. Stopping and counting are left to TweenSystem.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
std::shared_ptr<TweenCore> Make(Object* target, float duration) {
    auto c = std::make_shared<TweenCore>();
    if (target) {
        c->target = target;
        // Held by shared pointer, so TargetAlive can still ask about the target once the object
        // itself is gone.
        c->targetControl = target->Control();
    }
    c->duration = duration;
    TweenSystem::Get().Add(c);
    return c;
}

// One local coordinate; the others stay free for other movement.
Tween MoveAxis(Transform* t, int axis, float to, float duration) {
    auto c = Make(t, duration);
    // Shared by both closures: begin fills it and apply reads it. A plain captured float would
    // leave each with its own copy.
    auto from = std::make_shared<float>(0.0f);
    c->begin = [t, axis, from] { *from = t->LocalPosition()[axis]; };
    c->apply = [t, axis, to, from](float k, int cycle) {
        // Reads the current position on each step, so a tween on another axis keeps its own
        // progress.
        Vector3 p = t->LocalPosition();
        // With incremental loops, cycle carries the movement on: from 1 to 3 at k = 0.5 in cycle 1
        // gives 1 + 2 * 1.5 = 4.
        p[axis] = *from + (to - *from) * (k + cycle);
        t->SetLocalPosition(p);
    };
    return Tween(c);
}

Quaternion Power(const Quaternion& q, int n) {
    // glm takes w first, so this is the identity, which is also the result for n = 0.
    Quaternion r(1, 0, 0, 0);
    for (int i = 0; i < n; ++i) r = q * r;
    return r;
}
}  // namespace

Tween Tween::LocalMoveX(Transform* t, float to, float duration) { return MoveAxis(t, 0, to, duration); }
Tween Tween::LocalMoveY(Transform* t, float to, float duration) { return MoveAxis(t, 1, to, duration); }
Tween Tween::LocalMoveZ(Transform* t, float to, float duration) { return MoveAxis(t, 2, to, duration); }

Tween Tween::LocalMove(Transform* t, const Vector3& to, float duration) {
    auto c = Make(t, duration);
    auto from = std::make_shared<Vector3>();
    c->begin = [t, from] { *from = t->LocalPosition(); };
    c->apply = [t, to, from](float k, int cycle) { t->SetLocalPosition(*from + (to - *from) * (k + cycle)); };
    return Tween(c);
}

Tween Tween::LocalRotate(Transform* t, const Vector3& euler, float duration) {
    auto c = Make(t, duration);
    auto from = std::make_shared<Quaternion>();
    const Quaternion target = math::Euler(euler);
    c->begin = [t, from] { *from = t->LocalRotation(); };
    c->apply = [t, target, from](float k, int cycle) {
        // A fresh copy for each step, because the sign may be flipped below.
        Quaternion end = target;
        // The short way: both ends in the same hemisphere.
        if (glm::dot(*from, end) < 0) end = -end;
        Quaternion q = glm::slerp(*from, end, k);
        // end * inverse(from) is the turn made by one loop. From 0 to 90 degrees at k = 0.5 in
        // cycle 2, this adds 180 to 45 and gives 225.
        if (cycle > 0) q = Power(end * glm::inverse(*from), cycle) * q;
        t->SetLocalRotation(q);
    };
    return Tween(c);
}

Tween Tween::LocalRotateBy(Transform* t, const Vector3& euler, float duration) {
    auto c = Make(t, duration);
    auto added = std::make_shared<float>(0.0f);  // progress already applied
    // A new loop starts again from k = 0. Without this reset its first step would be negative and
    // would undo the loop before.
    c->rewind = [added] { *added = 0.0f; };
    c->apply = [t, euler, added](float k, int) {
        // Applies just the change since the last call: for 90 degrees, going from k = 0.5 to 0.75
        // turns by 22.5. A yoyo's way back gives negative steps, which take the turn off again.
        float step = k - *added;
        *added = k;
        if (step != 0.0f) t->SetLocalRotation(math::Euler(euler * step) * t->LocalRotation());
    };
    return Tween(c);
}

Tween Tween::Scale(Transform* t, const Vector3& to, float duration) {
    auto c = Make(t, duration);
    auto from = std::make_shared<Vector3>();
    c->begin = [t, from] { *from = t->LocalScale(); };
    c->apply = [t, to, from](float k, int cycle) { t->SetLocalScale(*from + (to - *from) * (k + cycle)); };
    return Tween(c);
}

Tween Tween::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to), duration); }

// The target serves for stopping and for the check that it is alive; the value itself goes through
// the setter. Without a getter the start value is 0.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                Object* target) {
    auto c = Make(target, duration);
    auto from = std::make_shared<float>(0.0f);
    c->begin = [getter, from] { *from = getter ? getter() : 0.0f; };
    c->apply = [setter, to, from](float k, int cycle) {
        if (setter) setter(*from + (to - *from) * (k + cycle));
    };
    return Tween(c);
}

int Tween::Kill(const Object* target, bool complete) { return TweenSystem::Get().Kill(target, complete); }
int Tween::KillAll(bool complete) { return TweenSystem::Get().KillAll(complete); }
int Tween::ActiveCount(const Object* target) { return TweenSystem::Get().ActiveCount(target); }

Tween& Tween::SetEase(Ease e) {
    if (core) core->ease = e;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core) {
        // Any negative count becomes -1, without end, and 0 becomes a single run.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core) core->delay = std::max(0.0f, seconds);
    return *this;
}

// Changes which object's destruction stops the tween and which Kill finds it. The closures still
// write to the object they were made with. With null, the tween counts as alive throughout.
Tween& Tween::SetTarget(Object* target) {
    if (core) {
        core->target = target;
        core->targetControl = target ? target->Control() : nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core) core->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) { TweenSystem::Get().Kill(core, complete); }

bool Tween::IsActive() const { return core && !core->killed && !core->finished && core->TargetAlive(); }
bool Tween::IsComplete() const { return core && core->finished; }

}  // namespace engine

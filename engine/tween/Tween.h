#pragma once
// A small tweening library. Tweens start on the frame after they are made,
// advance after timed routines (frame step 6) in scaled game time, and ease
// with OutQuad unless told otherwise.
//
//   Tween::LocalMoveX(gate, 2.5f, 0.4f);
//   Tween::LocalRotate(lever, {0, 0, 0}, 0.3f).SetEase(Ease::InOutSine);
//   Tween::Kill(gate);  // stops its tweens where they are
#include <functional>
#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;
class Transform;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> c) : core(std::move(c)) {}

    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    // To the given Euler angles along the shortest way.
    static Tween LocalRotate(Transform* t, const Vector3& euler, float duration);
    // Adds the angles to the rotation as it goes (about the parent's axes);
    // may pass 360 degrees and blends with other movement of the target.
    static Tween LocalRotateBy(Transform* t, const Vector3& euler, float duration);
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    // A value read once when the tween starts and written through the setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                    Object* target = nullptr);

    // Stops every tween of the target; a sequence holding one stops as a
    // whole. With complete, each jumps to its end and its completion runs.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount(const Object* target);

    Tween& SetEase(Ease e);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;

    const std::shared_ptr<TweenCore>& Core() const { return core; }
    explicit operator bool() const { return core != nullptr; }

private:
    std::shared_ptr<TweenCore> core;
};

}  // namespace engine

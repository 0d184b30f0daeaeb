/*
 * Builds timed routines and, in the helpers that take a host, wraps them in items that can start
 * them. Interpolations all end in Interpolate(), which advances a clock by frame time, sends its
 * position through the easing curve and hands the resulting factor to a callback. Typed() adapts
 * callbacks on colours, vectors and rotations to that one loop. The host helpers check their
 * pointers, build the routine and pass it to CoroutineItem or CoroutineChainItem. Scale and colour
 * routines read their start value while being built, not when they first run, so a chained item
 * blends from the value of that earlier moment.
 */
#include "game/util/CoroutineTemplate.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

using engine::Color;
using engine::Component;
using engine::Quaternion;
using engine::Routine;
using engine::Vector2;
using engine::Vector3;
using Settings = CoroutineTemplate::Settings;

namespace {

// std::lerp lands exactly on `to` at k = 1, so the last value a pass writes is the target itself.
float Lerp(float a, float b, float k) { return std::lerp(a, b, k); }
// The inner calls pick the float overload, so each component gets the same exact landing on its
// target. A curve that leaves [0, 1] extrapolates past the end points, as nothing here clamps k.
Vector2 Lerp(Vector2 a, Vector2 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)}; }
Vector3 Lerp(Vector3 a, Vector3 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)}; }
Color Lerp(Color a, Color b, float k) {
    return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}
// Normalised per-component blend, taken on b's sign that lies nearer a: q and -q are one
// rotation, and blending across them would swing the long way or collapse to zero length.
Quaternion Lerp(Quaternion a, Quaternion b, float k) { return engine::math::Nlerp(a, b, k); }

// Takes the linear position x within the pass and passes on the eased value. The test for an empty
// action lets a routine run for its timing and onEnd alone.
void Call(const CoroutineTemplate::FloatAction& action, const Settings& s, float x) {
    if (action) action(s.curve.Evaluate(x));
}

// The loop behind every interpolation. Parameters are taken by value because they must live in the
// coroutine frame across suspensions; a reference could dangle once the caller has returned.
Routine Interpolate(float time, CoroutineTemplate::FloatAction action, CoroutineTemplate::Action onEnd, Settings s) {
    // A delay of zero or less skips the whole block, including the early call, so
    // invokeOnceBeforeDelay matters only with a positive delay. The delay stands outside the loop
    // and is not repeated between passes.
    if (s.delay > 0) {
        if (s.invokeOnceBeforeDelay) Call(action, s, 0);
        co_await engine::WaitForSeconds{s.delay};
    }
    do {
        float t = 0;
        // With time = 1 and frames of 0.4 s the action sees positions 0, 0.4 and 0.8; t then
        // reaches 1.2, the loop ends and the exact end value is written below. A time of zero or
        // less never enters the loop, which also keeps t / time from dividing by zero.
        while (t < time) {
            Call(action, s, t / time);
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
        }
        if (s.pingPong) {
            // Dropping the overshoot makes the way back begin at exactly position 1, in the same
            // frame in which the way out ended. With time = 1 and frames of 0.4 s it visits 1, 0.6
            // and 0.2, then the call after the loop writes 0. The same curve is read backwards, so
            // the values retrace their path.
            t = time;
            while (t > 0) {
                Call(action, s, t / time);
                co_await engine::NextFrame{};
                t -= engine::Time::DeltaTime();
            }
            Call(action, s, 0);
        } else {
            Call(action, s, 1);
        }
        // Runs once per pass, before the interval, so a repeating routine calls it again and
        // again. With pingPong a pass is the full way there and back.
        if (onEnd) onEnd();
        // Even a 0-second interval lasts a frame, so a repeating pass never spins within one frame.
        co_await engine::WaitForSeconds{s.interval};
    } while (s.repeat);
}

// Turns an action on V into one on the eased factor, so a single loop serves all value types. The
// end points are captured by value and stay fixed for every repeat.
template <class V>
Routine Typed(float time, V from, V to, std::function<void(V)> action, CoroutineTemplate::Action onEnd,
              std::optional<Settings> settings) {
    CoroutineTemplate::FloatAction factor;
    // An empty action must leave factor empty too. Wrapped in the lambda it would pass the test in
    // Call() and then throw std::bad_function_call.
    if (action) factor = [from, to, action](float k) { action(Lerp(from, to, k)); };
    return Interpolate(time, std::move(factor), std::move(onEnd), settings.value_or(Settings()));
}

// Called from inside the coroutine bodies just before the action is due, so a missing action
// surfaces at that moment and not when the routine is built.
void RequireAction(bool present, const char* helper) {
    if (!present) throw std::invalid_argument(std::string(helper) + " has no action to call");
}

Routine WaitAndDoRoutine(float time, CoroutineTemplate::Action action) {
    co_await engine::WaitForSeconds{time};
    RequireAction(bool(action), "WaitAndDo");
    action();
}

Routine AfterNextFrameRoutine(CoroutineTemplate::Action action) {
    co_await engine::NextFrame{};
    RequireAction(bool(action), "DoAfterNextFrame");
    action();
}

// Acts first and waits afterwards, so action(0) does not wait for the interval. The loop has no
// exit of its own: it lasts until the run is stopped or an exception leaves it.
Routine EndlessRepeat(float interval, CoroutineTemplate::IntAction action) {
    for (int i = 0;; ++i) {
        RequireAction(bool(action), "Repeat");
        action(i);
        co_await engine::WaitForSeconds{interval};
    }
}

// Waits before each action, unlike the endless form. With 3 repetitions and an interval of 0.5,
// action(0), action(1) and action(2) fall due at about 0.5, 1.0 and 1.5 seconds, and onEnd follows
// the last one without another wait. A count of zero or less goes straight to onEnd.
Routine CountedRepeat(int repetitions, float interval, CoroutineTemplate::IntAction action,
                      CoroutineTemplate::Action onEnd) {
    for (int i = 0; i < repetitions; ++i) {
        co_await engine::WaitForSeconds{interval};
        RequireAction(bool(action), "Repeat");
        action(i);
    }
    if (onEnd) onEnd();
}

// Returns the pointer it has checked, so the test can sit inside an argument list.
template <class T>
T* Require(T* p, const char* what) {
    if (!p) throw engine::MissingReference(std::string(what));
    return p;
}

// Helpers take a host that must exist before anything starts.
Component* RequireHost(Component* host) { return Require(host, "Timed routine helper called without a host"); }

// Takes the chosen axes from v and the others from c. For XZ, v = (2, 3, 4) and c = (1, 1, 1) give
// (2, 1, 4).
Vector3 ApplyAxis(CoroutineTemplate::Axis axis, Vector3 v, Vector3 c) {
    using A = CoroutineTemplate::Axis;
    switch (axis) {
        case A::X: return {v.x, c.y, c.z};
        case A::Y: return {c.x, v.y, c.z};
        case A::Z: return {c.x, c.y, v.z};
        case A::XY: return {v.x, v.y, c.z};
        case A::XZ: return {v.x, c.y, v.z};
        case A::YZ: return {c.x, v.y, v.z};
        case A::ALL: return v;
    }
    // Reached only by a value outside the enum, such as one cast from an integer; the current
    // vector then stays as it is.
    return c;
}

// A plain function, not a coroutine: its body runs at the call, so the transform must be valid
// here and its present scale becomes the start value.
Routine ScaleRoutine(engine::Transform* transform, Vector3 target, float time, CoroutineTemplate::Axis axis,
                     CoroutineTemplate::Action onEnd, std::optional<Settings> settings) {
    // The transform may be destroyed mid-run; then the routine fails and is logged.
    engine::Ref<engine::Transform> ref(transform);
    auto write = [ref, axis](Vector3 v) {
        engine::Transform& t = ref.Required(nullptr, "ScaleTo transform");
        // The current scale is read again on every write, so axes that are not chosen keep
        // whatever other code has set during the run.
        t.SetLocalScale(ApplyAxis(axis, v, t.LocalScale()));
    };
    return CoroutineTemplate::Base(time, transform->LocalScale(), target, write, std::move(onEnd), settings);
}

Routine ColorRoutine(engine::Graphic* graphic, float time, Color to, CoroutineTemplate::Action onEnd,
                     std::optional<Settings> settings) {
    engine::Ref<engine::Graphic> ref(graphic);
    // The reference is resolved on each write because the graphic may be destroyed between frames.
    // SetColor() receives all four channels every time.
    auto write = [ref](Color c) { ref.Required(nullptr, "faded graphic").SetColor(c); };
    return CoroutineTemplate::Base(time, graphic->GetColor(), to, write, std::move(onEnd), settings);
}

}  // namespace

// An absent curve means linear, the same as in a default-constructed Settings.
Settings::Settings(bool invoke, float d, bool ping, bool rep, float inter, std::optional<engine::AnimationCurve> c)
    : invokeOnceBeforeDelay(invoke),
      delay(d),
      pingPong(ping),
      repeat(rep),
      interval(inter),
      curve(c ? std::move(*c) : LinearCurve()) {}

engine::AnimationCurve CoroutineTemplate::LinearCurve() { return engine::AnimationCurve::Linear(0, 0, 1, 1); }
engine::AnimationCurve CoroutineTemplate::EaseInOutCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

// --- bare routines -----------------------------------------------------------

Routine CoroutineTemplate::Base(float time, FloatAction action, Action onEnd, OptSettings settings) {
    // Without settings this is one linear pass with no delay, no way back and no repeat.
    return Interpolate(time, std::move(action), std::move(onEnd), settings.value_or(Settings()));
}
Routine CoroutineTemplate::Base(float time, float from, float to, FloatAction action, Action onEnd,
                                OptSettings settings) {
    return Typed<float>(time, from, to, std::move(action), std::move(onEnd), settings);
}
Routine CoroutineTemplate::Base(float time, Color from, Color to, std::function<void(Color)> action, Action onEnd,
                                OptSettings settings) {
    return Typed<Color>(time, from, to, std::move(action), std::move(onEnd), settings);
}
Routine CoroutineTemplate::Base(float time, Vector2 from, Vector2 to, std::function<void(Vector2)> action,
                                Action onEnd, OptSettings settings) {
    return Typed<Vector2>(time, from, to, std::move(action), std::move(onEnd), settings);
}
Routine CoroutineTemplate::Base(float time, Vector3 from, Vector3 to, std::function<void(Vector3)> action,
                                Action onEnd, OptSettings settings) {
    return Typed<Vector3>(time, from, to, std::move(action), std::move(onEnd), settings);
}
Routine CoroutineTemplate::Base(float time, Quaternion from, Quaternion to, std::function<void(Quaternion)> action,
                                Action onEnd, OptSettings settings) {
    return Typed<Quaternion>(time, from, to, std::move(action), std::move(onEnd), settings);
}

Routine CoroutineTemplate::WaitAndDo(float time, Action action) { return WaitAndDoRoutine(time, std::move(action)); }
Routine CoroutineTemplate::DoAfterNextFrame(Action action) { return AfterNextFrameRoutine(std::move(action)); }
Routine CoroutineTemplate::Repeat(float interval, IntAction action) { return EndlessRepeat(interval, std::move(action)); }
Routine CoroutineTemplate::Repeat(int repetitions, float interval, IntAction action, Action onEnd) {
    return CountedRepeat(repetitions, interval, std::move(action), std::move(onEnd));
}

// --- started helpers ---------------------------------------------------------

CoroutineTemplate::Item CoroutineTemplate::LerpCoroutine(Component* host, float time, FloatAction action,
                                                         Action onEnd, OptSettings settings) {
    // Checked before Base() is called, so a null host throws before a routine is built.
    RequireHost(host);
    return CoroutineItem::Create(host, Base(time, std::move(action), std::move(onEnd), settings));
}
CoroutineTemplate::ChainItem CoroutineTemplate::LerpCoroutine(Component* host, bool chainHead, float time,
                                                              FloatAction action, Action onEnd, OptSettings settings) {
    RequireHost(host);
    // chainHead takes the place of the start flag: an item that is not the head comes back
    // unstarted.
    return CoroutineChainItem::Create(host, Base(time, std::move(action), std::move(onEnd), settings), chainHead);
}

// Defines the plain and the chained LerpCoroutine() for one value type. The signatures must match
// the header's declarations exactly, so a new type needs a line below, declarations there, a
// Base() overload and a Lerp() overload for Typed().
#define CLAW_TYPED_LERP(V)                                                                                         \
    CoroutineTemplate::Item CoroutineTemplate::LerpCoroutine(Component* host, float time, V from, V to,            \
                                                             std::function<void(V)> action, Action onEnd,          \
                                                             OptSettings settings) {                               \
        RequireHost(host);                                                                                         \
        return CoroutineItem::Create(host, Base(time, from, to, std::move(action), std::move(onEnd), settings));  \
    }                                                                                                              \
    CoroutineTemplate::ChainItem CoroutineTemplate::LerpCoroutine(Component* host, bool chainHead, float time,     \
                                                                  V from, V to, std::function<void(V)> action,     \
                                                                  Action onEnd, OptSettings settings) {            \
        RequireHost(host);                                                                                         \
        return CoroutineChainItem::Create(host, Base(time, from, to, std::move(action), std::move(onEnd), settings), \
                                          chainHead);                                                              \
    }

CLAW_TYPED_LERP(float)
CLAW_TYPED_LERP(Color)
CLAW_TYPED_LERP(Vector2)
CLAW_TYPED_LERP(Vector3)
CLAW_TYPED_LERP(Quaternion)
#undef CLAW_TYPED_LERP

CoroutineTemplate::Item CoroutineTemplate::ChangeAlpha(Component* host, float time, engine::Graphic* graphic, float to,
                                                       Action onEnd, OptSettings settings) {
    RequireHost(host);
    // ChangeColor() makes the same checks, but the colour is read here before that call.
    Require(graphic, "ChangeAlpha called without a graphic");
    // Red, green and blue get equal start and end values, so only alpha moves. Each step still
    // writes the whole colour and so overrides a tint set by other code during the fade.
    Color c = graphic->GetColor();
    return ChangeColor(host, time, graphic, Color(c.r, c.g, c.b, to), std::move(onEnd), settings);
}

CoroutineTemplate::Item CoroutineTemplate::ChangeColor(Component* host, float time, engine::Graphic* graphic, Color to,
                                                       Action onEnd, OptSettings settings) {
    RequireHost(host);
    Require(graphic, "ChangeColor called without a graphic");
    return CoroutineItem::Create(host, ColorRoutine(graphic, time, to, std::move(onEnd), settings));
}

CoroutineTemplate::Item CoroutineTemplate::ScaleTo(Component* host, engine::Transform* transform, Vector3 target,
                                                   float time, Axis axis, Action onEnd, OptSettings settings) {
    RequireHost(host);
    // ScaleRoutine() dereferences the transform immediately, so the check has to come before it.
    Require(transform, "ScaleTo called without a transform");
    return CoroutineItem::Create(host, ScaleRoutine(transform, target, time, axis, std::move(onEnd), settings));
}

CoroutineTemplate::ChainItem CoroutineTemplate::ScaleTo(Component* host, bool chainHead, engine::Transform* transform,
                                                        Vector3 target, float time, Axis axis, Action onEnd,
                                                        OptSettings settings) {
    RequireHost(host);
    Require(transform, "ScaleTo called without a transform");
    return CoroutineChainItem::Create(host, ScaleRoutine(transform, target, time, axis, std::move(onEnd), settings),
                                      chainHead);
}

CoroutineTemplate::Item CoroutineTemplate::WaitAndDoCoroutine(Component* host, float time, Action action) {
    return CoroutineItem::Create(RequireHost(host), WaitAndDo(time, std::move(action)));
}
CoroutineTemplate::ChainItem CoroutineTemplate::WaitAndDoCoroutine(Component* host, float time, Action action,
                                                                   bool chianHead) {
    // With the flag false the item is returned unstarted, and its wait begins only once it is
    // started.
    return CoroutineChainItem::Create(RequireHost(host), WaitAndDo(time, std::move(action)), chianHead);
}

CoroutineTemplate::Item CoroutineTemplate::DoAfterNextFrameCoroutine(Component* host, Action action) {
    return CoroutineItem::Create(RequireHost(host), DoAfterNextFrame(std::move(action)));
}
CoroutineTemplate::ChainItem CoroutineTemplate::DoAfterNextFrameCoroutine(Component* host, Action action,
                                                                          bool chianHead) {
    return CoroutineChainItem::Create(RequireHost(host), DoAfterNextFrame(std::move(action)), chianHead);
}

CoroutineTemplate::Item CoroutineTemplate::RepeatCoroutine(Component* host, float interval, IntAction action) {
    return CoroutineItem::Create(RequireHost(host), Repeat(interval, std::move(action)));
}
CoroutineTemplate::Item CoroutineTemplate::RepeatCoroutine(Component* host, int repetitions, float interval,
                                                           IntAction action, Action onEnd) {
    // The returned item is already running, and stopping it before the last repetition means onEnd
    // is not called.
    return CoroutineItem::Create(RequireHost(host), Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}

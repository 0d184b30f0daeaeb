#pragma once
// Ready-made timed routines: interpolations through an easing curve, fades,
// scaling, delays and repetitions. Each *Coroutine helper starts its routine
// on the host before returning; the chain variants (bool chainHead) start
// only a chain head, and Base/WaitAndDo/DoAfterNextFrame/Repeat hand back the
// bare routine. An empty action is skipped by interpolations and is an error
// (logged by the engine when the call is due) for waits and repetitions.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "game/util/CoroutineChainItem.h"
#include "game/util/CoroutineItem.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

class CoroutineTemplate {
public:
    struct Settings {
        bool invokeOnceBeforeDelay = false;
        float delay = 0;
        bool pingPong = false;
        bool repeat = false;
        float interval = 0;
        engine::AnimationCurve curve = LinearCurve();

        Settings() = default;
        Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval,
                 std::optional<engine::AnimationCurve> curve);
    };

    enum class Axis { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

    using Item = std::shared_ptr<CoroutineItem>;
    using ChainItem = std::shared_ptr<CoroutineChainItem>;
    using Action = std::function<void()>;
    using FloatAction = std::function<void(float)>;
    using IntAction = std::function<void(int)>;
    using OptSettings = std::optional<Settings>;

    // Identity on [0, 1]; slope 1 at both keys.
    static engine::AnimationCurve LinearCurve();
    // 3k^2 - 2k^3 on [0, 1]; flat at both keys.
    static engine::AnimationCurve EaseInOutCurve();

    // Interpolation routines, not started. The raw form passes the curve's factor.
    static engine::Routine Base(float time, FloatAction action, Action onEnd = {}, OptSettings settings = {});
    static engine::Routine Base(float time, float from, float to, FloatAction action, Action onEnd = {},
                                OptSettings settings = {});
    static engine::Routine Base(float time, engine::Color from, engine::Color to,
                                std::function<void(engine::Color)> action, Action onEnd = {}, OptSettings settings = {});
    static engine::Routine Base(float time, engine::Vector2 from, engine::Vector2 to,
                                std::function<void(engine::Vector2)> action, Action onEnd = {},
                                OptSettings settings = {});
    static engine::Routine Base(float time, engine::Vector3 from, engine::Vector3 to,
                                std::function<void(engine::Vector3)> action, Action onEnd = {},
                                OptSettings settings = {});
    static engine::Routine Base(float time, engine::Quaternion from, engine::Quaternion to,
                                std::function<void(engine::Quaternion)> action, Action onEnd = {},
                                OptSettings settings = {});

    static Item LerpCoroutine(engine::Component* host, float time, FloatAction action, Action onEnd = {},
                              OptSettings settings = {});
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, FloatAction action,
                                   Action onEnd = {}, OptSettings settings = {});
    static Item LerpCoroutine(engine::Component* host, float time, float from, float to, FloatAction action,
                              Action onEnd = {}, OptSettings settings = {});
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, float from, float to,
                                   FloatAction action, Action onEnd = {}, OptSettings settings = {});
    static Item LerpCoroutine(engine::Component* host, float time, engine::Color from, engine::Color to,
                              std::function<void(engine::Color)> action, Action onEnd = {}, OptSettings settings = {});
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, engine::Color from,
                                   engine::Color to, std::function<void(engine::Color)> action, Action onEnd = {},
                                   OptSettings settings = {});
    static Item LerpCoroutine(engine::Component* host, float time, engine::Vector2 from, engine::Vector2 to,
                              std::function<void(engine::Vector2)> action, Action onEnd = {},
                              OptSettings settings = {});
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, engine::Vector2 from,
                                   engine::Vector2 to, std::function<void(engine::Vector2)> action, Action onEnd = {},
                                   OptSettings settings = {});
    static Item LerpCoroutine(engine::Component* host, float time, engine::Vector3 from, engine::Vector3 to,
                              std::function<void(engine::Vector3)> action, Action onEnd = {},
                              OptSettings settings = {});
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, engine::Vector3 from,
                                   engine::Vector3 to, std::function<void(engine::Vector3)> action, Action onEnd = {},
                                   OptSettings settings = {});
    static Item LerpCoroutine(engine::Component* host, float time, engine::Quaternion from, engine::Quaternion to,
                              std::function<void(engine::Quaternion)> action, Action onEnd = {},
                              OptSettings settings = {});
    static ChainItem LerpCoroutine(engine::Component* host, bool chainHead, float time, engine::Quaternion from,
                                   engine::Quaternion to, std::function<void(engine::Quaternion)> action,
                                   Action onEnd = {}, OptSettings settings = {});

    // Fades towards `to` from the graphic's colour at the call.
    static Item ChangeAlpha(engine::Component* host, float time, engine::Graphic* graphic, float to,
                            Action onEnd = {}, OptSettings settings = {});
    static Item ChangeColor(engine::Component* host, float time, engine::Graphic* graphic, engine::Color to,
                            Action onEnd = {}, OptSettings settings = {});

    // Scales from the local scale at the call; only the chosen axes are written.
    static Item ScaleTo(engine::Component* host, engine::Transform* transform, engine::Vector3 target, float time,
                        Axis axis = Axis::ALL, Action onEnd = {}, OptSettings settings = {});
    static ChainItem ScaleTo(engine::Component* host, bool chainHead, engine::Transform* transform,
                             engine::Vector3 target, float time, Axis axis = Axis::ALL, Action onEnd = {},
                             OptSettings settings = {});

    static engine::Routine WaitAndDo(float time, Action action);
    static Item WaitAndDoCoroutine(engine::Component* host, float time, Action action);
    // The chain form needs its flag spelt out: with a default it would clash with the form above.
    static ChainItem WaitAndDoCoroutine(engine::Component* host, float time, Action action, bool chianHead);

    static engine::Routine DoAfterNextFrame(Action action);
    static Item DoAfterNextFrameCoroutine(engine::Component* host, Action action);
    static ChainItem DoAfterNextFrameCoroutine(engine::Component* host, Action action, bool chianHead);

    // Endless: action(0) at once, then every `interval` seconds.
    static engine::Routine Repeat(float interval, IntAction action);
    static Item RepeatCoroutine(engine::Component* host, float interval, IntAction action);
    // Counted: action(i) at (i + 1) * interval, then onEnd.
    static engine::Routine Repeat(int repetitions, float interval, IntAction action, Action onEnd = {});
    static Item RepeatCoroutine(engine::Component* host, int repetitions, float interval, IntAction action,
                                Action onEnd = {});
};

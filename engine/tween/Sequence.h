#pragma once
// Tweens played one after another (Append) or together (Join), looped as one.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence {
public:
    // A new, empty sequence; it starts on the next frame like any tween.
    static Sequence Create();

    Sequence& Append(const Tween& t);
    // Plays with the tween appended last.
    Sequence& Join(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& Insert(float at, const Tween& t);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetDelay(float seconds);
    Sequence& OnComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    bool IsActive() const;
    float Duration() const;

    // For Kill by target and for nesting in another sequence.
    Tween AsTween() const { return Tween(core); }

private:
    std::shared_ptr<TweenCore> core;
};

}  // namespace engine

/*
 * Builds a timeline by giving child tweens a start time inside a parent TweenCore. Append, Join
 * and AppendInterval work out a time and pass it to Insert, which stores the child; lastAppendAt
 * carries the latest append position over to Join. Create must come first, because a default-made
 * Sequence has no core to build on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    Sequence s;
    s.core = std::make_shared<TweenCore>();
    s.core->isSequence = true;
    s.core->ease = Ease::Linear;  // the parts carry their own eases
    TweenSystem::Get().Add(s.core);
    return s;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    // An empty handle or the sequence itself is ignored; holding itself would make the length
    // calculation recurse without end.
    if (!t.Core() || t.Core() == core) return *this;
    TweenSystem::Get().Adopt(t.Core());
    core->children.push_back({t.Core(), std::max(0.0f, at)});
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    // The end of the longest-reaching child, not of the last one added: with children ending at
    // 0.4 and 0.9, the new one starts at 0.9.
    const double at = core->LoopLength();
    core->lastAppendAt = at;
    return Insert(static_cast<float>(at), t);
}

Sequence& Sequence::Join(const Tween& t) { return Insert(static_cast<float>(core->lastAppendAt), t); }

Sequence& Sequence::AppendInterval(float seconds) {
    // An empty tween holds the place of the pause.
    auto gap = std::make_shared<TweenCore>();
    // The gap has no apply function, so it changes nothing and just extends the length.
    gap->duration = std::max(0.0f, seconds);
    TweenSystem::Get().Add(gap);
    core->lastAppendAt = core->LoopLength();
    return Insert(static_cast<float>(core->lastAppendAt), Tween(gap));
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    // The temporary handle shares this core, so Tween's clamping applies here too.
    Tween(core).SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween(core).SetDelay(seconds);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    core->onComplete = std::move(fn);
    return *this;
}

void Sequence::Kill(bool complete) { TweenSystem::Get().Kill(core, complete); }
bool Sequence::IsActive() const { return core && !core->killed && !core->finished; }
// One pass, without the sequence's own delay or its repeats.
float Sequence::Duration() const { return static_cast<float>(core->LoopLength()); }

}  // namespace engine

#pragma once
// Advances every running tween once per frame, after timed routines.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    static TweenSystem& Get();

    void Add(std::shared_ptr<TweenCore> tween);
    // A tween moved into a sequence is advanced by it from then on.
    void Adopt(const std::shared_ptr<TweenCore>& tween);
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    int ActiveCount(const Object* target) const;
    void Kill(const std::shared_ptr<TweenCore>& tween, bool complete);

    void AfterRoutines(float dt) override;

private:
    void Finish(TweenCore& t);
    std::vector<std::shared_ptr<TweenCore>> active;
};

}  // namespace engine

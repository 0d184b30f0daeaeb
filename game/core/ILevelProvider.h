#pragma once
// Whatever puts a level's content in place: a template per level, a scene
// per level, or content the scene already holds.
#include <functional>

#include "engine/core/Event.h"

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    virtual engine::EventToken SubscribeLevelLoaded(const engine::Object* owner, std::function<void()> fn) = 0;
    virtual void UnsubscribeLevelLoaded(engine::EventToken token) = 0;
    // Never negative.
    virtual int LevelsCount() const = 0;
    // Replaces the current content by level `number`, then raises the loaded
    // event once it is in place (at once or on a later frame).
    virtual void LoadLevel(int number) = 0;
    virtual void Reload() = 0;
};

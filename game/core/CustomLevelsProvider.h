/*
 * Implements ILevelProvider without loading anything: LoadLevel and Reload both raise
 * OnLevelLoaded at once, inside the call.
 */
#pragma once
// The level content is whatever the scene already holds: loading only says so.
#include "engine/core/Component.h"
#include "game/core/ILevelProvider.h"

class CustomLevelsProvider : public engine::Component, public ILevelProvider {
public:
    engine::Event<> OnLevelLoaded;

    engine::EventToken SubscribeLevelLoaded(const engine::Object* owner, std::function<void()> fn) override {
        return OnLevelLoaded.Subscribe(owner, std::move(fn));
    }
    void UnsubscribeLevelLoaded(engine::EventToken token) override { OnLevelLoaded.Unsubscribe(token); }
    // Zero makes LevelsController skip its wrap-around and pass the level number on as it is.
    int LevelsCount() const override { return 0; }
    void LoadLevel(int number) override { OnLevelLoaded.Invoke(); }
    void Reload() override { OnLevelLoaded.Invoke(); }
};

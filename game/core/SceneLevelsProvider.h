#pragma once
// One scene per level: level n is build index n + 1, loaded additively next
// to the main scene after every other additional scene has been unloaded.
#include "engine/core/Component.h"
#include "game/core/ILevelProvider.h"

class SceneLevelsProvider : public engine::Component, public ILevelProvider {
public:
    bool activateNewScene = false;
    int currentScene = -1;
    engine::Event<> OnLevelLoaded;

    engine::EventToken SubscribeLevelLoaded(const engine::Object* owner, std::function<void()> fn) override {
        return OnLevelLoaded.Subscribe(owner, std::move(fn));
    }
    void UnsubscribeLevelLoaded(engine::EventToken token) override { OnLevelLoaded.Unsubscribe(token); }
    int LevelsCount() const override;
    void LoadLevel(int number) override;
    void Reload() override;

private:
    static engine::Routine LoadLevelCor(SceneLevelsProvider* self, int number);
    static engine::Routine ReloadLevelCor(SceneLevelsProvider* self);
    static engine::Routine Load(SceneLevelsProvider* self);
    static engine::Routine Unload(SceneLevelsProvider* self);
    static engine::Routine UnloadScenes(SceneLevelsProvider* self, int startFrom);
};

#pragma once
// Turns a level start into loaded level content through the provider on the
// same scene object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ILevelProvider;
class GameC;

class LevelsController : public engine::Component {
public:
    static engine::Ref<LevelsController> Instance;

    engine::Event<> OnLevelLoadingStart;
    engine::Event<> OnLevelLoaded;

    int LevelsCount() const;
    void LoadLevel(int levelNumber);
    ILevelProvider* Provider() const { return levelProvider; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TriggerEvent();

    ILevelProvider* levelProvider = nullptr;
    engine::EventToken providerToken = 0;
    engine::Ref<GameC> subscribedGame;
    engine::EventToken gameToken = 0;
};

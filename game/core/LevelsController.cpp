/*
 * Passes level starts to the provider on the same object and its loaded event on to listeners.
 * Awake subscribes to the provider and Start to the game; a level start then runs LoadLevel, which
 * picks the content index, and TriggerEvent reports the content in place.
 */
#include "game/core/LevelsController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/GameC.h"
#include "game/core/ILevelProvider.h"

engine::Ref<LevelsController> LevelsController::Instance;

void LevelsController::Awake() {
    if (!Instance) Instance = this;
    levelProvider = GetComponent<ILevelProvider>();
    if (!levelProvider) {
        engine::Log::Warning("Провайдер не выбран! Так это не работает", this);
        return;
    }
    providerToken = levelProvider->SubscribeLevelLoaded(this, [this] { TriggerEvent(); });
}

void LevelsController::Start() {
    GameC& game = CLAW_REQUIRE(GameC::Instance);
    // Kept so that OnDestroy unsubscribes from this very game, even if Instance has changed.
    subscribedGame = &game;
    gameToken = game.OnLevelStart.Subscribe(this, [this](int n) { LoadLevel(n); });
}

void LevelsController::OnDestroy() {
    if (GameC* g = subscribedGame.Get()) g->OnLevelStart.Unsubscribe(gameToken);
    // The provider sits on this object, so it is still there while we go.
    if (levelProvider && providerToken) levelProvider->UnsubscribeLevelLoaded(providerToken);
    levelProvider = nullptr;
}

int LevelsController::LevelsCount() const { return levelProvider ? levelProvider->LevelsCount() : 0; }

void LevelsController::LoadLevel(int levelNumber) {
    OnLevelLoadingStart.Invoke();
    if (!levelProvider) return;
    const int count = levelProvider->LevelsCount();
    int index = levelNumber;
    // Wraps both ways: with 5 levels in the provider, 7 becomes 2 and -1 becomes 4. With none, the
    // number goes through as it is.
    if (count > 0) index = ((levelNumber % count) + count) % count;
    // A provider of pit templates plays each level in the pit its table row names.
    const GameC* game = GameC::Instance.Get();
    // The pit is looked up by the unwrapped number, and one outside the provider's range leaves
    // the wrapped index.
    const int pit = game && game->levelFacts.pitIndex ? game->levelFacts.pitIndex(levelNumber) : -1;
    if (pit >= 0 && pit < count) index = pit;
    levelProvider->LoadLevel(index);
}

void LevelsController::TriggerEvent() { OnLevelLoaded.Invoke(); }

CLAW_REGISTER_COMPONENT(LevelsController) { t.Command("LoadLevel", &LevelsController::LoadLevel); }

#include "game/core/PrefabLevelsProvider.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

engine::EventToken PrefabLevelsProvider::SubscribeLevelLoaded(const engine::Object* owner, std::function<void()> fn) {
    return OnLevelLoaded.Subscribe(owner, std::move(fn));
}

void PrefabLevelsProvider::UnsubscribeLevelLoaded(engine::EventToken token) { OnLevelLoaded.Unsubscribe(token); }

void PrefabLevelsProvider::LoadLevel(int number) {
    currentLevelIndex = number;
    Load(number);
    OnLevelLoaded.Invoke();
}

void PrefabLevelsProvider::Reload() {
    Load(currentLevelIndex);
    OnLevelLoaded.Invoke();
}

// The old level object goes at the end of this frame, so for the rest of it
// the old and the new level both exist. It is switched off first: its
// routines, ticks and colliders stop at once, so nothing of it (a spawner,
// a claw's cycle, a lose check) acts on the level that replaces it.
void PrefabLevelsProvider::Load(int index) {
    if (engine::GameObject* old = currentLevel.Get()) {
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    currentLevel = nullptr;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)]) {
        // Only an empty list gets here: the loader maps numbers into range.
        engine::Log::Error("PrefabLevelsProvider has no level template at index " + std::to_string(index) + " (" +
                               std::to_string(levels.size()) + " templates)",
                           this);
        return;
    }
    currentLevel = engine::Instantiate(levels[static_cast<size_t>(index)]);
}

CLAW_REGISTER_COMPONENT(PrefabLevelsProvider) {
    t.Field("levels", &PrefabLevelsProvider::levels);
    t.Command("Reload", &PrefabLevelsProvider::Reload);
}

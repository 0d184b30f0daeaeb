#include "game/core/SceneLevelsProvider.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::SceneManager;

namespace {
// A level scene being replaced is switched off at once: its routines, ticks
// and colliders stop now, not when it is unloaded a frame later, so nothing
// of it (a claw's cycle, a lose check, a toy in its chute) acts on the level
// that follows.
void SwitchOff(engine::Scene* scene) {
    if (!scene) return;
    for (engine::GameObject* root : scene->GetRootGameObjects()) root->SetActive(false);
}
}  // namespace

int SceneLevelsProvider::LevelsCount() const {
    // With no scenes in the build the count is 0, not -1.
    return std::max(0, SceneManager::SceneCountInBuildSettings() - 1);  // the main scene is no level
}

void SceneLevelsProvider::LoadLevel(int number) { StartCoroutine(LoadLevelCor(this, number)); }

void SceneLevelsProvider::Reload() { StartCoroutine(ReloadLevelCor(this)); }

engine::Routine SceneLevelsProvider::LoadLevelCor(SceneLevelsProvider* self, int number) {
    for (int i = 1; i < SceneManager::SceneCount(); ++i) SwitchOff(SceneManager::GetSceneAt(i));
    co_await self->StartCoroutine(UnloadScenes(self, 1));
    self->currentScene = number + 1;
    co_await self->StartCoroutine(Load(self));
    co_await engine::NextFrame{};  // the level scene's components have started by now
    self->OnLevelLoaded.Invoke();
}

engine::Routine SceneLevelsProvider::ReloadLevelCor(SceneLevelsProvider* self) {
    if (self->currentScene <= 0) {
        // Nothing was loaded yet, so there is no level to load again.
        engine::Log::Warning("SceneLevelsProvider: Reload before any level was loaded; nothing to reload", self);
        co_return;
    }
    SwitchOff(SceneManager::GetSceneByBuildIndex(self->currentScene));
    co_await self->StartCoroutine(Unload(self));
    co_await self->StartCoroutine(Load(self));
    co_await engine::NextFrame{};
    self->OnLevelLoaded.Invoke();
}

engine::Routine SceneLevelsProvider::Load(SceneLevelsProvider* self) {
    co_await SceneManager::LoadSceneAsync(self->currentScene, engine::LoadSceneMode::Additive);
    if (self->activateNewScene && SceneManager::SceneCount() > 1) SceneManager::SetActiveScene(SceneManager::GetSceneAt(1));
}

engine::Routine SceneLevelsProvider::Unload(SceneLevelsProvider* self) {
    // A scene that is already gone is skipped, so Reload then only loads it.
    if (self->currentScene > 0 && SceneManager::GetSceneByBuildIndex(self->currentScene))
        co_await SceneManager::UnloadSceneAsync(self->currentScene);
}

// startFrom stays fixed because later scenes move down as one goes: with three scenes and
// startFrom 1, two passes leave only the first.
engine::Routine SceneLevelsProvider::UnloadScenes(SceneLevelsProvider* self, int startFrom) {
    while (SceneManager::SceneCount() > startFrom) co_await SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(startFrom));
}

CLAW_REGISTER_COMPONENT(SceneLevelsProvider) {
    t.Field("activateNewScene", &SceneLevelsProvider::activateNewScene);
    t.Command("Reload", &SceneLevelsProvider::Reload);
}

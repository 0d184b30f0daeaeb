/*
 * Starts a background load of the scene at buildIndex and keeps the operation, so that a repeated
 * press can be told from a new one.
 */
#include "game/ui/SceneSwitch.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"

CLAW_REGISTER_COMPONENT(SceneSwitch) {
    t.Field("buildIndex", &SceneSwitch::buildIndex);
    t.Command("Load", &SceneSwitch::Load);
}

void SceneSwitch::Load() {
    if (pending && !pending->IsDone()) return;
    const int count = engine::SceneManager::SceneCountInBuildSettings();
    // With two scenes in the list, 0 and 1 pass; 2 is logged and pending stays as it was.
    if (buildIndex < 0 || buildIndex >= count) {
        engine::Log::Error("no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                               std::to_string(count) + ")",
                           this);
        return;
    }
    pending = engine::SceneManager::LoadSceneAsync(buildIndex);
}

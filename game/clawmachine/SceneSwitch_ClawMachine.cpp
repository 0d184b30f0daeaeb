#include "game/clawmachine/SceneSwitch_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"

namespace clawmachine {

void SceneSwitch_ClawMachine::UI_SwitchScene() {
    // A second press while the load runs would queue the same scene twice.
    if (pending && !pending->IsDone()) return;
    pending = engine::SceneManager::LoadSceneAsync(buildIndex);
}

CLAW_REGISTER_COMPONENT_AS(clawmachine::SceneSwitch_ClawMachine, "SceneSwitch_ClawMachine") {
    t.Field("buildIndex", &SceneSwitch_ClawMachine::buildIndex);
    t.Command("UI_SwitchScene", &SceneSwitch_ClawMachine::UI_SwitchScene);
}

}  // namespace clawmachine

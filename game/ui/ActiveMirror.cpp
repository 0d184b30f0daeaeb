/*
 * Copies the source object's own active flag to its targets at start and in each LateUpdate,
 * skipping targets that are gone or already match.
 */
#include "game/ui/ActiveMirror.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CLAW_REGISTER_COMPONENT(ActiveMirror) {
    t.Field("source", &ActiveMirror::source);
    t.Field("targets", &ActiveMirror::targets);
    t.Command("Follow", &ActiveMirror::Follow);
}

void ActiveMirror::Follow() {
    const bool shown = CLAW_REQUIRE(source).ActiveSelf();
    for (auto& target : targets)
        if (engine::GameObject* go = target.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

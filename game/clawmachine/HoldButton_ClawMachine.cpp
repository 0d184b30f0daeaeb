#include "game/clawmachine/HoldButton_ClawMachine.h"

#include "engine/content/ComponentRegistry.h"

namespace clawmachine {

void HoldButton_ClawMachine::Press() {
    if (held) return;
    held = true;
    onPress.Invoke();
}

void HoldButton_ClawMachine::Release() {
    if (!held) return;
    held = false;
    onRelease.Invoke();
}

void HoldButton_ClawMachine::OnPointerDown(const engine::PointerEventData&) { Press(); }

void HoldButton_ClawMachine::OnPointerUp(const engine::PointerEventData&) { Release(); }

// A hidden button can no longer hear its release, so it lets go now.
void HoldButton_ClawMachine::OnDisable() { Release(); }

CLAW_REGISTER_COMPONENT_AS(clawmachine::HoldButton_ClawMachine, "HoldButton_ClawMachine") {
    t.Field("onPress", &HoldButton_ClawMachine::onPress);
    t.Field("onRelease", &HoldButton_ClawMachine::onRelease);
}

}  // namespace clawmachine

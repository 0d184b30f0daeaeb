#pragma once
// An on-screen button that acts while it is held: one action when the press
// begins, another when it ends (released, or the button goes away mid-press).
#include "engine/content/PersistentEvent.h"
#include "engine/core/Component.h"

namespace clawmachine {

class HoldButton_ClawMachine : public engine::Component {
public:
    engine::PersistentEvent onPress;
    engine::PersistentEvent onRelease;

    bool IsHeld() const { return held; }
    // For the bot and tests: the same as a finger going down or up on it.
    void Press();
    void Release();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    bool held = false;
};

}  // namespace clawmachine

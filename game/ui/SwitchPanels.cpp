/*
 * Shows one of two panels and hides the other when the Toggle on the same object changes.
 */
#include "game/ui/SwitchPanels.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

// Nothing is shown or hidden here, so the panels keep the state they have in the scene until
// OnToggleClick first runs.
void SwitchPanels::Awake() {
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (!toggle) throw engine::MissingReference("SwitchPanels on " + gameObject->GetName() + ": no Toggle beside it");
    toggle->onValueChanged.AddListener(this, [this](bool on) { OnToggleClick(on); });
}

void SwitchPanels::OnToggleClick(bool isActive) {
    CLAW_REQUIRE(Menu).SetActive(isActive);
    CLAW_REQUIRE(Panel).SetActive(!isActive);
}

CLAW_REGISTER_COMPONENT(SwitchPanels) {
    t.Field("Menu", &SwitchPanels::Menu);
    t.Field("Panel", &SwitchPanels::Panel);
    t.Command("OnToggleClick", &SwitchPanels::OnToggleClick);
}

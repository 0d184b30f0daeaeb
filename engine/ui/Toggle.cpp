/*
 * Switches a boolean, shows its mark to match and tells listeners. Clicks and the SetIsOn command
 * share one path, so both notify.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Toggle) {
    t.Field("interactable", &Toggle::interactable);
    t.Field("normalColor", &Toggle::normalColor);
    t.Field("pressedColor", &Toggle::pressedColor);
    t.Field("disabledColor", &Toggle::disabledColor);
    t.Field("targetGraphic", &Toggle::targetGraphic);
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Command("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool value) {
    // Setting the present value again raises no event, which also stops a listener that sets the
    // same value from looping.
    if (value == isOn) return;
    isOn = value;
    // The mark is updated first, so listeners see it already in step.
    ShowGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace engine

/*
 * Sends pointer clicks and the "Press" command through the same Press method, so both meet the
 * IsInteractable check before onClick runs.
 */
#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

CLAW_REGISTER_COMPONENT(Button) {
    // The fields up to targetGraphic are inherited rather than declared in Button.
    t.Field("interactable", &Button::interactable);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("onClick", &Button::onClick);
    t.Command("Press", &Button::Press);
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine

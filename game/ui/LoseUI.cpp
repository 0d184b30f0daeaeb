/*
 * Ties the button's lock to the screen's visibility and makes hiding the screen the act that
 * restarts the level.
 */
#include "game/ui/LoseUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/GameC.h"

void LoseUI::Show() {
    CanvasGroupUI::Show();
    CLAW_REQUIRE(button).SetInteractable(true);
}

// Not a plain close: every call restarts the level, after locking the button.
void LoseUI::Hide() {
    CanvasGroupUI::Hide();
    CLAW_REQUIRE(button).SetInteractable(false);
    CLAW_REQUIRE(GameC::Instance).RestartLevel();
}

CLAW_REGISTER_COMPONENT(LoseUI) {
    t.Field("fadeTime", &LoseUI::fadeTime);
    t.Field("button", &LoseUI::button);
    t.Command("Show", &LoseUI::Show);
    t.Command("Hide", &LoseUI::Hide);
}

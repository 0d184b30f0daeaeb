/*
 * Puts a level's continue offer on screen and returns the player's answer to that level. Offer
 * stores the level, Take or Decline answers it, and Hide forgets it, so Open turns false at once
 * even while the panel fades.
 */
#include "game/ui/ContinueUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/level/LevelController.h"

engine::Ref<ContinueUI> ContinueUI::Instance;

void ContinueUI::Offer(LevelController* offered) {
    level = offered;
    if (engine::Text* t = priceText.Get()) t->text = std::to_string(offered->ContinuePrice());
    Show();
    CLAW_REQUIRE(takeButton).SetInteractable(true);
    CLAW_REQUIRE(declineButton).SetInteractable(true);
}

bool ContinueUI::Open() const {
    const LevelController* l = level.Get();
    return l && l->AwaitingContinue() && gameObject->ActiveSelf();
}

void ContinueUI::Take() {
    LevelController* l = level.Get();
    // A refused payment leaves the offer up, so the player can still decline.
    if (!l || !l->TakeContinue()) return;
    Hide();
}

void ContinueUI::Decline() {
    // Fetched before Hide, which clears `level`; afterwards there would be nothing to decline.
    LevelController* l = level.Get();
    Hide();
    if (l) l->DeclineContinue();
}

void ContinueUI::Hide() {
    level = nullptr;
    CanvasGroupUI::Hide();
    CLAW_REQUIRE(takeButton).SetInteractable(false);
    CLAW_REQUIRE(declineButton).SetInteractable(false);
}

CLAW_REGISTER_COMPONENT(ContinueUI) {
    t.Field("fadeTime", &ContinueUI::fadeTime);
    t.Field("takeButton", &ContinueUI::takeButton);
    t.Field("declineButton", &ContinueUI::declineButton);
    t.Field("priceText", &ContinueUI::priceText);
    t.Command("Take", &ContinueUI::Take);
    t.Command("Decline", &ContinueUI::Decline);
}

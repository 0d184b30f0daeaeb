/*
 * Playing a hint activates its game object; Tutorial_HoldToMove calls this version before starting
 * its animation.
 */
#include "game/ui/Quillon/TutorialItem.h"

#include "engine/content/ComponentRegistry.h"

namespace Quillon::UI {

void TutorialItem::Play() { gameObject->SetActive(true); }

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::TutorialItem, "TutorialItem") {
    t.Command("Play", &Quillon::UI::TutorialItem::Play);
}

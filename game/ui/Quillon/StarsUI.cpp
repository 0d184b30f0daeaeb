#include "game/ui/Quillon/StarsUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace Quillon::UI {

void StarsUI::SetCount(int count) {
    for (size_t i = 0; i < stars.size(); ++i)
        CLAW_REQUIRE(stars[i]).sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::StarsUI, "StarsUI") {
    t.Field("stars", &Quillon::UI::StarsUI::stars);
    t.Field("starIcon", &Quillon::UI::StarsUI::starIcon);
    t.Field("starBackgroundIcon", &Quillon::UI::StarsUI::starBackgroundIcon);
    t.Command("SetCount", &Quillon::UI::StarsUI::SetCount);
}

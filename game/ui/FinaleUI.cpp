/*
 * Fills and runs the ending screen. Showing it writes the level count and the star total into the
 * two texts, enables the button and plays the effects; hiding it disables the button and then asks
 * GameC for the next level. The star total is summed from the save data at each showing, so no
 * count is kept here that could go stale.
 */
#include "game/ui/FinaleUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/LevelRewards.h"
#include "game/core/SLS.h"

std::string FinaleUI::Title(int levels) { return "All " + std::to_string(levels) + " levels cleared!"; }

std::string FinaleUI::StarsLine(int stars, int levels) {
    return std::to_string(stars) + " of " + std::to_string(levels * LevelRewards::MaxStars) + " stars";
}

int FinaleUI::StarsEarned(int levels) {
    int total = 0;
    // Levels are zero-based: a count of 3 reads levels 0, 1 and 2, and a count of zero gives 0.
    for (int n = 0; n < levels; ++n) total += LevelRewards::BestStars(SLS::Data().Game.Stars.Value(), n);
    return total;
}

void FinaleUI::Show() {
    CanvasGroupUI::Show();
    const int levels = CLAW_REQUIRE(GameC::Instance).LevelsPlayable();
    // The texts and effects may be unset and are then skipped.
    if (engine::Text* t = titleText.Get()) t->text = Title(levels);
    if (engine::Text* t = starsText.Get()) t->text = StarsLine(StarsEarned(levels), levels);
    CLAW_REQUIRE(button).SetInteractable(true);
    for (auto& effect : effects)
        if (engine::ParticleSystem* p = effect.Get()) p->Play();
}

void FinaleUI::Hide() {
    CanvasGroupUI::Hide();
    CLAW_REQUIRE(button).SetInteractable(false);
    CLAW_REQUIRE(GameC::Instance).NextLevel();
}

CLAW_REGISTER_COMPONENT(FinaleUI) {
    t.Field("fadeTime", &FinaleUI::fadeTime);
    t.Field("titleText", &FinaleUI::titleText);
    t.Field("starsText", &FinaleUI::starsText);
    t.Field("button", &FinaleUI::button);
    t.Field("effects", &FinaleUI::effects);
    t.Command("Show", &FinaleUI::Show);
    t.Command("Hide", &FinaleUI::Hide);
}

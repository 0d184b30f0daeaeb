/*
 * Shows the current level's number and, where a star row is set, the best stars earned on it.
 * Awake waits for the init event, then Init listens for level starts and star changes; both lead
 * to ShowStars, which reads the level that SetLevel stored.
 */
#include "game/ui/Quillon/LevelUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/LevelRewards.h"
#include "game/core/SLS.h"
#include "game/ui/Quillon/StarsUI.h"
#include "game/ui/Quillon/TextFormat.h"

namespace Quillon::UI {

// The game controller comes first in the scene, so it is there on creation.
void LevelUI::Awake() {
    CLAW_REQUIRE(GameC::Instance).OnInitComplite.Subscribe(this, [this] { Init(); });
}

void LevelUI::Init() {
    CLAW_REQUIRE(GameC::Instance).OnLevelStart.Subscribe(this, [this](int n) { SetLevel(n); });
    // The row is checked once, here: one assigned later would be refreshed only by SetLevel.
    if (stars) SLS::Data().Game.Stars.OnValueChanged.Subscribe(this, [this](const std::vector<int>&) { ShowStars(); });
}

void LevelUI::SetLevel(int levelNumber) {
    // Stored before ShowStars, which would otherwise look up the stars of the previous level.
    level = levelNumber;
    ShowStars();
    // Level number 2 reads "Level 3" with the default format.
    CLAW_REQUIRE(levelText).text = TextFormat::Format(levelFormat, {std::to_string(levelNumber + 1)});
}

void LevelUI::ShowStars() {
    if (StarsUI* row = stars.Get()) row->SetCount(LevelRewards::BestStars(SLS::Data().Game.Stars.Value(), level));
}

// Leaves the label alone; it changes when OnLevelStart fires.
void LevelUI::Restart() { CLAW_REQUIRE(GameC::Instance).RestartLevel(); }

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::LevelUI, "LevelUI") {
    t.Field("levelText", &Quillon::UI::LevelUI::levelText);
    t.Field("levelFormat", &Quillon::UI::LevelUI::levelFormat);
    t.Field("stars", &Quillon::UI::LevelUI::stars);
    t.Command("SetLevel", &Quillon::UI::LevelUI::SetLevel);
    t.Command("Restart", &Quillon::UI::LevelUI::Restart);
}

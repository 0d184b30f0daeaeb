/*
 * Runs the win screen from reward to next step. Show presents the game's last reward, and Hide,
 * besides closing the screen, chooses between the ending and the next level, with the map on top
 * at intervals.
 */
#include "game/ui/WinUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/ui/FinaleUI.h"
#include "game/ui/LevelMapUI.h"
#include "game/ui/Quillon/StarsUI.h"

void WinUI::Show() {
    CanvasGroupUI::Show();
    CLAW_REQUIRE(button).SetInteractable(true);
    for (auto& effect : effects) CLAW_REQUIRE(effect).Play();
    const LevelReward& reward = CLAW_REQUIRE(GameC::Instance).LastReward();
    if (Quillon::UI::StarsUI* row = stars.Get()) row->FillIn(reward.stars, 0.25f);
    if (engine::Text* text = rewardText.Get()) text->text = RewardLine(reward);
}

// Diamonds are left out when there are none: 50 coins and 1 diamond give "+50 coins  +1 diamond".
std::string WinUI::RewardLine(const LevelReward& reward) {
    std::string line = "+" + std::to_string(reward.bonusCoins) + " coins";
    if (reward.diamonds > 0) line += "  +" + std::to_string(reward.diamonds) + (reward.diamonds == 1 ? " diamond" : " diamonds");
    return line;
}

void WinUI::Hide() {
    CanvasGroupUI::Hide();
    // Show turns the button on again for the next win.
    CLAW_REQUIRE(button).SetInteractable(false);
    GameC& game = CLAW_REQUIRE(GameC::Instance);
    const bool replay = game.IsReplay();
    // Both values are read before NextLevel() moves the game on, as the map check below needs the
    // level just won.
    const int won = game.CurrentLevel();
    // Levels count from 0: of 30 playable, the last is 29. Without a finale it falls through to
    // NextLevel().
    if (!replay && won == game.LevelsPlayable() - 1) {
        if (FinaleUI* end = finale.Get()) {
            end->Show();  // its button starts level 1 again
            return;
        }
    }
    game.NextLevel();
    // With mapEvery 10, winning level index 9 opens the map, since 9 + 1 divides by 10. Zero turns
    // the map off and never reaches the modulo.
    if (LevelMapUI* map = levelMap.Get(); map && !replay && mapEvery > 0 && (won + 1) % mapEvery == 0) map->Open();
}

CLAW_REGISTER_COMPONENT(WinUI) {
    t.Field("fadeTime", &WinUI::fadeTime);
    t.Field("effects", &WinUI::effects);
    t.Field("button", &WinUI::button);
    t.Field("stars", &WinUI::stars);
    t.Field("rewardText", &WinUI::rewardText);
    t.Field("finale", &WinUI::finale);
    t.Field("levelMap", &WinUI::levelMap);
    t.Field("mapEvery", &WinUI::mapEvery);
    t.Command("Show", &WinUI::Show);
    t.Command("Hide", &WinUI::Hide);
}

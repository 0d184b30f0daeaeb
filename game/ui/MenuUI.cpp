/*
 * Routes game and level events to the screens: a level's end opens the win or lose screen, and
 * loading drives the black overlay and the restart button. Start subscribes to the game's init
 * event, and Init then subscribes to the rest, since it needs both controllers to exist. The
 * tokens gathered on the way are handed back in OnDestroy.
 */
#include "game/ui/MenuUI.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/ui/LoseUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/WinUI.h"
#include "game/ui/Quillon/LevelUI.h"
#include "game/util/CoroutineTemplate.h"
#include "game/util/Extensions.h"

engine::Ref<MenuUI> MenuUI::Instance;

void MenuUI::Awake() {
    // The first menu to wake keeps the slot; a later one does not replace it.
    if (!Instance) Instance = this;
}

void MenuUI::Start() {
    initToken = CLAW_REQUIRE(GameC::Instance).OnInitComplite.Subscribe(this, [this] { Init(); });
}

// Meant to run once: another run would overwrite the tokens that OnDestroy gives back.
void MenuUI::Init() {
    GameC& game = CLAW_REQUIRE(GameC::Instance);
    LevelsController& levels = CLAW_REQUIRE(LevelsController::Instance);
    levelEndToken = game.OnLevelEnd.Subscribe(this, [this](bool won) { OnLevelEnd(won); });
    loadingStartToken = levels.OnLevelLoadingStart.Subscribe(this, [this] { OnLevelLoadingStart(); });
    loadedToken = levels.OnLevelLoaded.Subscribe(this, [this] { OnLevelLoaded(); });
}

void MenuUI::OnLevelEnd(bool playerWon) {
    if (playerWon)
        CLAW_REQUIRE(winUI).Show();
    else
        CLAW_REQUIRE(loseUI).Show();
}

void MenuUI::OnLevelLoadingStart() {
    CLAW_REQUIRE(restartButton).SetInteractable(false);
    engine::Image& black = CLAW_REQUIRE(blackImage);
    // Goes opaque in one step, with no fade in, and changes only the alpha so the overlay keeps
    // its colour.
    black.SetColor(Extensions::WithAlpha(black.GetColor(), 1.0f));
}

// The fade runs on the overlay itself, so a later loading start does not stop
// it: it keeps writing its own alpha until it ends.
void MenuUI::OnLevelLoaded() {
    CLAW_REQUIRE(restartButton).SetInteractable(true);
    engine::Image& black = CLAW_REQUIRE(blackImage);
    // Fades from whatever alpha the overlay has to 0, after the button is already usable again.
    CoroutineTemplate::ChangeAlpha(&black, 0.2f, &black, 0.0f);
}

void MenuUI::OnDestroy() {
    // Either controller may be gone by now, so both are checked here instead of required. If Init
    // never ran, its three tokens are still 0.
    if (GameC* game = GameC::Instance.Get()) {
        game->OnInitComplite.Unsubscribe(initToken);
        game->OnLevelEnd.Unsubscribe(levelEndToken);
    }
    if (LevelsController* levels = LevelsController::Instance.Get()) {
        levels->OnLevelLoadingStart.Unsubscribe(loadingStartToken);
        levels->OnLevelLoaded.Unsubscribe(loadedToken);
    }
}

CLAW_REGISTER_COMPONENT(MenuUI) {
    t.Field("settingsUI", &MenuUI::settingsUI);
    t.Field("winUI", &MenuUI::winUI);
    t.Field("loseUI", &MenuUI::loseUI);
    t.Field("levelUI", &MenuUI::levelUI);
    t.Field("coinsUI", &MenuUI::coinsUI);
    t.Field("blackImage", &MenuUI::blackImage);
    t.Field("restartButton", &MenuUI::restartButton);
    t.Command("Init", &MenuUI::Init);
    t.Command("OnLevelEnd", &MenuUI::OnLevelEnd);
    t.Command("OnLevelLoadingStart", &MenuUI::OnLevelLoadingStart);
    t.Command("OnLevelLoaded", &MenuUI::OnLevelLoaded);
}

/*
 * Ties the reward panels to the game's events. Awake publishes the panels through their static
 * Instance pointers, Start subscribes to the game, and Init runs when the game reports itself
 * ready. The tokens kept from Start let OnDestroy take the subscriptions back.
 */
#include "game/ui/RewardPanels.h"

#include "engine/content/ComponentRegistry.h"
#include "game/level/Album.h"
#include "game/core/DailyReward.h"
#include "game/core/GameC.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/LevelController.h"
#include "game/ui/AlbumUI.h"
#include "game/ui/ContinueUI.h"
#include "game/ui/DailyRewardUI.h"

// An Instance that is already set is kept. The level controller's offerer is set only together
// with ContinueUI::Instance, so the two name the same panel.
void RewardPanels::Awake() {
    if (DailyRewardUI* d = daily.Get(); d && !DailyRewardUI::Instance) DailyRewardUI::Instance = d;
    if (ContinueUI* c = continueOffer.Get(); c && !ContinueUI::Instance) {
        ContinueUI::Instance = c;
        LevelController::continueOfferer = c;
    }
    if (AlbumUI* a = album.Get(); a && !AlbumUI::Instance) AlbumUI::Instance = a;
}

void RewardPanels::Start() {
    GameC* game = GameC::Instance.Get();
    if (!game) return;
    initToken = game->OnInitComplite.Subscribe(this, [this] { Init(); });
    // Hides the panel only while it has an offered level, so level events leave it alone
    // otherwise.
    auto close = [this] {
        if (ContinueUI* c = continueOffer.Get(); c && c->OfferedLevel()) c->Hide();
    };
    levelEndToken = game->OnLevelEnd.Subscribe(this, [close](bool) { close(); });
    levelStartToken = game->OnLevelStart.Subscribe(this, [close](int) { close(); });
}

void RewardPanels::Init() {
    // Without the save system nothing is paid or shown.
    if (!SaveLoadSystem::Instance) return;
    Album::PayCompletedSets();
    if (DailyRewardUI* d = daily.Get(); d && DailyReward::Due().due) d->Show();
}

void RewardPanels::OnDestroy() {
    if (GameC* game = GameC::Instance.Get()) {
        game->OnInitComplite.Unsubscribe(initToken);
        game->OnLevelEnd.Unsubscribe(levelEndToken);
        game->OnLevelStart.Unsubscribe(levelStartToken);
    }
}

CLAW_REGISTER_COMPONENT(RewardPanels) {
    t.Field("daily", &RewardPanels::daily);
    t.Field("continueOffer", &RewardPanels::continueOffer);
    t.Field("album", &RewardPanels::album);
}

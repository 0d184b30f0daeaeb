/*
 * Keeps the count of catches and goal toys for the level in play and turns it into a win, a loss
 * or an offer to continue. A catch spends its move in CatchToyMove; once it ends with none left,
 * LevelFailed waits and then decides. Both outcomes go through RequestLevelEnd to GameC, and
 * LevelEnd here answers GameC's OnLevelEnd event. Caught toys take a separate path through
 * ToyCatched, which feeds the album, pays coins for goal toys and tells the listeners.
 */
#include "game/level/LevelController.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/DeveloperTools.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/TextFileRead.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/core/LevelRewards.h"
#include "game/core/Wallet.h"
#include "game/level/Album.h"

engine::Ref<LevelController> LevelController::Instance;
engine::Ref<engine::Component> LevelController::continueOfferer;

void LevelController::Awake() {
    if (!Instance) Instance = this;
    // The function looks up Instance on each call instead of capturing this level, so it stays
    // valid after the level is gone and then reports on the one that took its place.
    if (GameC* game = GameC::Instance.Get())
        game->levelFacts.movesInPlay = [] {
            const LevelController* level = Instance.Get();
            return level ? LevelMoves{level->MovesTotal(), level->MovesUsed()} : LevelMoves{};
        };
}

void LevelController::OnEnable() {
    if (!Instance) Instance = this;
}

void LevelController::OnDisable() {
    // Clears the slot only if it is this level's own; another level may hold it already.
    if (Instance == this) Instance = nullptr;
}

void LevelController::Start() {
    // The handler captures a bare this, so OnDestroy has to unsubscribe it with the token kept
    // here.
    if (GameC* game = GameC::Instance.Get())
        levelEndToken = game->OnLevelEnd.Subscribe(this, [this](bool won) { LevelEnd(won); });
    ReadMoves();
}

void LevelController::ReadMoves() {
    TextFileRead* table = TextFileRead::Instance.Get();
    if (!table) return;
    const int level = GameC::PlayingLevel();
    if (level < 0 || level >= static_cast<int>(table->levelsInfo.size())) {
        engine::Log::Error("LevelController: stored level " + std::to_string(level) + " is not in the level table (" +
                               std::to_string(table->levelsInfo.size()) + " levels); moves stay 0",
                           this);
        return;
    }
    // moveAmount counts down while movesTotal stays, which is what MovesUsed relies on: with a
    // total of 5, one continue and 2 moves left, it gives 5 + 3 - 2 = 6.
    moveAmount = table->levelsInfo[static_cast<size_t>(level)].moves;
    movesTotal = moveAmount;
    CLAW_REQUIRE(movesText).text = std::to_string(moveAmount);
}

// Developer shortcut: the middle mouse button wins the level at once, while the
// developer's tools are out (the F1 overlay is open); a player's click does nothing.
void LevelController::Update() {
    if (engine::Input::GetMouseButtonDown(2) && engine::DeveloperTools::Active()) RequestLevelEnd(true);
}

void LevelController::OnDestroy() {
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Unsubscribe(levelEndToken);
    levelEndToken = 0;
}

void LevelController::RequestLevelEnd(bool playerWin) {
    if (GameC* game = GameC::Instance.Get()) game->LevelEnd(playerWin);
}

// The event goes out before the move is taken, so moveAmount still includes this catch at that
// point.
void LevelController::CatchToy() {
    OnCatchToy.Invoke();
    CatchToyMove();
}

void LevelController::CatchToyMove() {
    --moveAmount;
    CLAW_REQUIRE(movesText).text = std::to_string(moveAmount);
}

void LevelController::CatchToyEnd() {
    OnCatchToyEnd.Invoke();
    // Checked when the catch has ended, not when its move is spent, so the last catch can still
    // bring in the winning toy.
    if (moveAmount <= 0) StartCoroutine(LevelFailed(this));
}

void LevelController::ClawRaised() { OnClawRaised.Invoke(); }

void LevelController::CatchMissed(CatchMiss how) { OnCatchMissed.Invoke(how); }

// True counts a toy in, false counts one out. The count must not touch zero while toys are still
// being counted in and out, since reaching zero asks for the win.
void LevelController::ToyCount(bool status) {
    toysAmount += status ? 1 : -1;
    if (toysAmount <= 0) RequestLevelEnd(true);
    CLAW_REQUIRE(toysText).text = "Toys: " + std::to_string(toysAmount);
}

// Expects the scene object's name, suffix included. "Bear(Clone)" goes into the album as "Bear",
// while IsGoalToy adds the suffix to the table's name and compares the whole. Every kind is kept
// in the album, but only goal toys pay coins.
void LevelController::ToyCatched(std::string toyName) {
    Album::Add(Album::KindOf(toyName));
    if (IsGoalToy(toyName)) PayCoins(LevelRewards::CoinsPerGoalToy);
    OnToyCatched.Invoke(toyName);
}

bool LevelController::IsGoalToy(const std::string& toyName) const {
    // Without a table or a save document there is no row to look in; the
    // catch must still reach the goal cards.
    TextFileRead* table = TextFileRead::Instance.Get();
    if (!table || !SaveLoadSystem::Instance) return false;
    const int level = GameC::PlayingLevel();
    if (level < 0 || level >= static_cast<int>(table->levelsInfo.size())) return false;
    for (const auto& item : table->levelsInfo[static_cast<size_t>(level)].items)
        if (item.size() == 3 && item[2] == "TRUE" && item[0] + "(Clone)" == toyName) return true;
    return false;
}

// Coins go into the wallet at once; the ones that fly are only their picture.
// The last goal toy is paid after its win was written; those coins are
// written at once too, not at the end of the save cooldown the win started,
// so quitting on the win screen keeps every coin it showed.
void LevelController::PayCoins(int coins) {
    if (coins <= 0 || !Wallet::Available()) return;
    Wallet::Add(coins);
    if (levelWin) SLS::Save();
    coinsEarned += coins;
    StartCoroutine(FlyCoins(this, CoinOrigin() + engine::Vector3(0, 0.6f, 0), coins));
}

void LevelController::SetCoinOrigin(engine::Transform* origin) {
    if (!coinOrigin) coinOrigin = origin;
}

engine::Vector3 LevelController::CoinOrigin() const {
    const engine::Transform* origin = coinOrigin.Get();
    return origin ? origin->Position() : transform->Position();
}

engine::Routine LevelController::FlyCoins(LevelController* self, engine::Vector3 from, int count) {
    if (self->coinTemplate.empty()) co_return;
    engine::TemplateRef coin = engine::Engine::Current().System<engine::ContentSystem>().LoadTemplate(self->coinTemplate, nullptr);
    if (!coin) co_return;
    // The offsets repeat every six coins: coin 0 starts at (-0.18, 0), coin 1 at (0, 0.12), coin 2
    // at (0.18, 0) and coin 3 at (-0.18, 0.12).
    for (int i = 0; i < count; ++i) {
        // A fixed spread: effects leave the game's seeded random numbers alone.
        const engine::Vector3 spread(0.18f * static_cast<float>((i % 3) - 1), 0.12f * static_cast<float>(i % 2), 0);
        engine::Instantiate(coin, from + spread, engine::Quaternion(1, 0, 0, 0), self->transform);
        co_await engine::WaitForSeconds{0.12f};
    }
}

engine::Routine LevelController::LevelFailed(LevelController* self) {
    co_await engine::WaitForSeconds{failDelay};
    // Things may have changed during the delay: a toy that arrived late may have won the level,
    // another run of this routine may have opened the offer, or a continue may have added moves.
    if (self->levelWin || self->awaitingContinue || self->moveAmount > 0) co_return;
    const GameC* game = GameC::Instance.Get();
    auto* offer = dynamic_cast<ContinueOffer*>(continueOfferer.Get());
    if (offer && game && !game->LevelEnded() && Wallet::Available() && Wallet::Coins() >= self->ContinuePrice()) {
        // Set before Offer is called, because TakeContinue and DeclineContinue do nothing without
        // it, even if the offer is answered at once.
        self->awaitingContinue = true;
        offer->Offer(self);
        co_return;
    }
    self->RequestLevelEnd(false);
}

int LevelController::ContinuePriceFor(int continuesTaken) {
    static constexpr int prices[] = {20, 40, 80};
    // The clamp keeps the last price for every further continue: none taken costs 20, one 40, two
    // or more 80.
    return prices[std::clamp(continuesTaken, 0, 2)];
}

bool LevelController::TakeContinue() {
    // The open offer is tested first, so no coins are spent without one. When the coins are short
    // the offer stays open and can still be declined.
    if (!awaitingContinue || !Wallet::TrySpend(ContinuePrice())) return false;
    awaitingContinue = false;
    // Raises the next price, and balances the moves added below, so buying a continue leaves
    // MovesUsed unchanged.
    ++continuesTaken;
    moveAmount += ContinueMoves;
    CLAW_REQUIRE(movesText).text = std::to_string(moveAmount);
    return true;
}

void LevelController::DeclineContinue() {
    if (!awaitingContinue) return;
    awaitingContinue = false;
    RequestLevelEnd(false);
}

void LevelController::LevelEnd(bool status) {
    // Closes an open offer however the level ended, so a late TakeContinue neither spends coins
    // nor adds moves.
    awaitingContinue = false;
    if (status) {
        // Also stops a LevelFailed still waiting, and makes PayCoins save at once from here on.
        levelWin = true;
        if (GameC* game = GameC::Instance.Get()) {
            // The bonus was paid with the win; here it flies.
            const int bonus = game->LastReward().bonusCoins;
            coinsEarned += bonus;
            // At most ten coins fly: a bonus of 25 adds 25 to coinsEarned but shows 10.
            if (bonus > 0) StartCoroutine(FlyCoins(this, CoinOrigin() + engine::Vector3(0, 0.6f, 0), std::min(bonus, 10)));
        }
    }
    // Done on a loss as well. KeyboardControls takes a hidden joystick as none and stops steering
    // it.
    if (engine::Joystick* stick = joystick.Get()) stick->gameObject->SetActive(false);
}

CLAW_REGISTER_COMPONENT(LevelController) {
    t.Field("movesText", &LevelController::movesText);
    t.Field("toysText", &LevelController::toysText);
    t.Field("joystick", &LevelController::joystick);
    t.Field("coinTemplate", &LevelController::coinTemplate);
    t.Command("CatchToyMove", &LevelController::CatchToyMove);

}

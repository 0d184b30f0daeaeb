#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Joystick.h"
#include "game/claw/CatchToyButton.h"
#include "game/claw/ClawController.h"
#include "game/claw/CollectorController.h"
#include "engine/physics/Collider.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"
#include "game/level/LevelController.h"
#include "game/level/TextFileRead.h"
#include "game/level/Album.h"
#include "game/core/DailyReward.h"
#include "game/core/GoldenClaw.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/ContinueUI.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/FinaleUI.h"
#include "game/ui/LevelMapUI.h"
#include "game/ui/LoseUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/WinUI.h"

using engine::Vector3;

namespace {

// Seconds the pit gets to fill and settle before the first catch.
constexpr float SettleTimeout = 4.0f;
constexpr float SettleQuiet = 0.6f;
// Joystick deflection per unit of distance left: full speed until close.
constexpr float SteerGain = 4.0f;
// A catch is only accepted beyond the toy marker; keep clear of it.
constexpr float MarkerMargin = 0.08f;

// A level about to be destroyed counts as gone, so the bot does not start work on the outgoing one
// during a level change.
LevelController* LiveLevel() {
    LevelController* level = LevelController::Instance.Get();
    return level && !level->gameObject->IsDestroyPending() ? level : nullptr;
}

// The game controller's own record, so an end raised at any moment is seen.
bool LevelOver() {
    // Without a game controller the level counts as over, which ends the loops that wait on it.
    // This is not the reverse of LevelRunning: with a controller whose level has not ended but no
    // live level, both are false.
    GameC* game = GameC::Instance.Get();
    return !game || game->LevelEnded();
}

bool LevelRunning() {
    GameC* game = GameC::Instance.Get();
    return game && !game->LevelEnded() && LiveLevel();
}

// The level being played: a replay from the map, or the stored level.
int PlayedLevel() { return GameC::PlayingLevel(); }

// A finger of its own, apart from the mouse and a player's first fingers.
constexpr int TapFinger = 9;
// Seconds to wait for a result screen's button to take presses.
constexpr float ResultButtonTimeout = 5.0f;

// The button of the win or the lose screen, while that screen is up.
engine::Button* ResultButton(bool won) {
    MenuUI* menu = MenuUI::Instance.Get();
    if (!menu) return nullptr;
    CanvasGroupUI* screen = won ? static_cast<CanvasGroupUI*>(menu->winUI.Get()) : menu->loseUI.Get();
    if (!screen || !screen->gameObject->ActiveInHierarchy()) return nullptr;
    return won ? menu->winUI->button.Get() : menu->loseUI->button.Get();
}

bool FinaleUp() {
    MenuUI* menu = MenuUI::Instance.Get();
    WinUI* win = menu ? menu->winUI.Get() : nullptr;
    FinaleUI* finale = win ? win->finale.Get() : nullptr;
    return finale && finale->gameObject->ActiveInHierarchy();
}

// The button that goes on from the ending or the level map, while one is up.
engine::Button* OverlayButton() {
    MenuUI* menu = MenuUI::Instance.Get();
    WinUI* win = menu ? menu->winUI.Get() : nullptr;
    if (!win) return nullptr;
    if (FinaleUp()) return win->finale->button.Get();
    if (LevelMapUI* map = win->levelMap.Get(); map && map->IsOpen()) return map->playButton.Get();
    return nullptr;
}

// The scene-object names of the current level's goal toys.
std::set<std::string> GoalToyNames() {
    std::set<std::string> names;
    TextFileRead* table = TextFileRead::Instance.Get();
    const int n = PlayedLevel();
    if (!table || n < 0 || n >= static_cast<int>(table->levelsInfo.size())) return names;
    for (const auto& item : table->levelsInfo[static_cast<size_t>(n)].items)
        if (item.size() == 3 && item[2] == "TRUE") names.insert(item[0] + "(Clone)");
    return names;
}

size_t ToyCount() { return engine::GameObject::FindGameObjectsWithTag("Toy").size(); }

}  // namespace

void AutoplayBot::Start() {
    GameC& game = CLAW_REQUIRE(GameC::Instance);
    if (Wallet::Available()) {
        coinsAtStart = Wallet::Coins();
        diamondsAtStart = SLS::Data().Game.Diamonds.Value();
    }
    levelEndToken = game.OnLevelEnd.Subscribe(this, [this](bool won) { OnLevelEnded(won); });
    StartCoroutine(Play(this));
    StartCoroutine(WatchChute(this));
}

// Runs each frame until Play sets finished. It keeps the collider's sequence number and not a
// pointer, so a toy still counts after it is destroyed.
engine::Routine AutoplayBot::WatchChute(AutoplayBot* self) {
    while (!self->finished) {
        if (LevelController* level = LiveLevel())
            if (auto* chute = level->GetComponentInChildren<CollectorController>()) {
                const double now = engine::Time::GameTime();
                for (const auto& toy : chute->ToysInside())
                    if (engine::Collider* c = toy.collider.Get(); c && now - toy.enteredAt >= AutoplayReport::stuckSeconds)
                        self->stuckThisLevel.insert(c->Sequence());
            }
        co_await engine::NextFrame{};
    }
}

void AutoplayBot::OnDestroy() {
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Unsubscribe(levelEndToken);
    if (LevelController* level = watchedLevel.Get()) level->OnToyCatched.Unsubscribe(toyCaughtToken);
}

void AutoplayBot::Emit(const std::string& line) {
    if (output) {
        output(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void AutoplayBot::OnLevelEnded(bool won) { lastWon = won; }

// The old subscription must go before toyCaughtToken is overwritten, or it could no longer be
// removed. Any toy counts, goal or not, and the counter is not reset here: Play compares it with
// an earlier reading.
void AutoplayBot::WatchLevel(LevelController* level) {
    if (LevelController* old = watchedLevel.Get()) old->OnToyCatched.Unsubscribe(toyCaughtToken);
    watchedLevel = level;
    toyCaughtToken = level->OnToyCatched.Subscribe(this, [this](const std::string&) { ++toysThroughCollector; });
}

// Tests x and z only. The front limit is the stricter of the marker plus MarkerMargin and the
// claw's own boundary: a marker at z 0.5 and a boundary at 0.4 give 0.58, and a toy must lie
// beyond that.
bool AutoplayBot::Reachable(ClawController* claw, const Vector3& p) const {
    const float markerZ = CLAW_REQUIRE(claw->toyBoyndaryZ_Forward).Position().z + MarkerMargin;
    return p.x >= claw->boundaryX_Left && p.x <= claw->boundaryX_Right && p.z <= claw->boundaryZ_Back &&
           p.z > std::max(markerZ, claw->boundaryZ_Forward);
}

// Goal toys first, and of those the one lying highest: a player goes for the
// toy on top of the pile, not the one buried under spheres.
bool AutoplayBot::ChooseTarget(ClawController* claw, Target& target) const {
    const std::set<std::string> goals = GoalToyNames();
    engine::GameObject* best = nullptr;
    float bestScore = -1e9f;
    for (engine::GameObject* toy : engine::GameObject::FindGameObjectsWithTag("Toy")) {
        if (toy->IsDestroyPending() || !toy->ActiveInHierarchy()) continue;
        const Vector3 p = toy->transform->Position();
        if (!Reachable(claw, p)) continue;
        const Vector3 c = claw->transform->Position();
        // Height less a small charge for distance: a toy at height 1.0 two units away scores 0.7
        // and loses to one at 0.8 right below the claw. The bonus of 10 puts goal toys first as
        // long as the other scores differ by less.
        float score = p.y - 0.15f * std::hypot(p.x - c.x, p.z - c.z);
        if (goals.count(toy->name)) score += 10.0f;
        if (score > bestScore) {
            bestScore = score;
            best = toy;
        }
    }
    if (!best) return false;
    target.toy = best;
    const float angle = engine::Random::Range(0.0f, 2.0f * 3.14159265f);
    // The square root spreads the aiming error evenly over a disc; without it the points would
    // crowd at the centre. A random value of 0.25 gives half of aimError, and half the radius
    // encloses a quarter of the area.
    const float radius = aimError * std::sqrt(engine::Random::Value());
    target.offset = Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
    return true;
}

Vector3 AutoplayBot::PitMiddle(ClawController* claw) const {
    const float markerZ = CLAW_REQUIRE(claw->toyBoyndaryZ_Forward).Position().z + MarkerMargin;
    const float front = std::max(markerZ, claw->boundaryZ_Forward);
    return Vector3((claw->boundaryX_Left + claw->boundaryX_Right) / 2, 0, (front + claw->boundaryZ_Back) / 2);
}

// Call it once per frame until it returns true, since the claw moves between calls. With a gain of
// 4 an axis is at full deflection from 0.25 units away, and at 0.1 units it is at 0.4. On arrival
// the stick is centred.
bool AutoplayBot::SteerTowards(ClawController* claw, const Vector3& goal) {
    const Vector3 c = claw->transform->Position();
    const float dx = goal.x - c.x, dz = goal.z - c.z;
    engine::Joystick& stick = CLAW_REQUIRE(claw->joystick);
    if (std::hypot(dx, dz) <= arriveDistance) {
        stick.SetAxes(0, 0);
        return true;
    }
    stick.SetAxes(std::clamp(dx * SteerGain, -1.0f, 1.0f), std::clamp(dz * SteerGain, -1.0f, 1.0f));
    return false;
}

void AutoplayBot::CentreStick(ClawController* claw) {
    if (engine::Joystick* stick = claw->joystick.Get()) stick->SetAxes(0, 0);
}

void AutoplayBot::Press(CatchToyButton* button, bool down) {
    engine::PointerEventData e;
    e.pointerId = 0;
    e.pointerPress = button->gameObject;
    e.pointerEnter = button->gameObject;
    e.hitWorld = true;
    e.worldPosition = button->transform->Position();
    if (down) button->OnPointerDown(e);
    else button->OnPointerUp(e);
}

// One level after another: wait for it, let the pit fill, catch until it
// ends, report it, then pass its result screen. The waits of a level's play
// are loops in this one routine, so the bot looks at the game at the same
// point of every frame while it plays.
// A finger down on the button where it is drawn, and up a frame later.
engine::Routine AutoplayBot::Tap(engine::Button* button) {
    const engine::Vector2 at = button->GetComponent<engine::RectTransform>()->WorldRect().Center();
    engine::Input::FeedTouch(TapFinger, engine::TouchPhase::Began, at);
    co_await engine::NextFrame{};
    engine::Input::FeedTouch(TapFinger, engine::TouchPhase::Ended, at);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

engine::Routine AutoplayBot::TakeDailyReward(AutoplayBot* self) {
    // The panel opens once the game is ready, a frame after the start.
    for (int frames = 0; frames < 10; ++frames) co_await engine::NextFrame{};
    DailyRewardUI* panel = DailyRewardUI::Instance.Get();
    if (!panel || !panel->Open()) co_return;
    co_await engine::WaitForSeconds{0.3f};  // the panel fades in
    if (engine::Button* take = panel->button.Get())
        co_await self->StartCoroutine(Tap(take));
    if (DailyRewardUI* shown = DailyRewardUI::Instance.Get(); shown && shown->Taken().due)
        self->Emit("daily reward: day " + std::to_string(shown->Taken().streakDay) + " of " +
                   std::to_string(DailyReward::StreakDays) + ", " + DailyRewardUI::RewardLine(shown->Taken()) +
                   " (coins " + std::to_string(Wallet::Coins()) + ")");
}

bool AutoplayBot::ContinueOffered() {
    const ContinueUI* offer = ContinueUI::Instance.Get();
    return offer && offer->Open();
}

engine::Routine AutoplayBot::TakeContinue(AutoplayBot* self) {
    ContinueUI* offer = ContinueUI::Instance.Get();
    LevelController* level = offer ? offer->OfferedLevel() : nullptr;
    if (!level) co_return;
    if (!self->useBoosts) {
        co_await engine::WaitForSeconds{0.3f};
        if (engine::Button* no = offer->declineButton.Get()) co_await self->StartCoroutine(Tap(no));
        co_await engine::NextFrame{};
        if (offer->OfferedLevel()) offer->Decline();
        co_return;
    }
    const int price = level->ContinuePrice();
    co_await engine::WaitForSeconds{0.3f};  // the offer fades in
    engine::Button* take = offer->takeButton.Get();
    if (!take) co_return;
    co_await self->StartCoroutine(Tap(take));
    co_await engine::NextFrame{};
    if (offer->OfferedLevel()) {
        // The tap did not go through: decline, as a player would, rather than wait for ever.
        offer->Decline();
        co_return;
    }
    self->coinsSpent += price;
    ++self->continuesTaken;
    self->Emit("level " + std::to_string(PlayedLevel() + 1) + ": continued with +" +
               std::to_string(LevelController::ContinueMoves) + " moves for " + std::to_string(price) + " coins (coins " +
               std::to_string(Wallet::Coins()) + ")");
}

bool AutoplayBot::GoldenClawWanted() const {
    const LevelController* level = LiveLevel();
    return useBoosts && level && level->moveAmount == 1 && GoldenClaw::CanBuy();
}

engine::Routine AutoplayBot::BuyGoldenClaw(AutoplayBot* self) {
    BoosterButton* booster = engine::Engine::Current().FindObjectOfType<BoosterButton>();
    if (!booster || !booster->button) co_return;
    co_await self->StartCoroutine(Tap(booster->button.Get()));
    if (!GoldenClaw::Armed()) co_return;
    self->diamondsSpent += GoldenClaw::Price;
    ++self->goldenClaws;
    self->Emit("level " + std::to_string(PlayedLevel() + 1) + ": golden claw for the last move, " +
               std::to_string(GoldenClaw::Price) + " diamonds (diamonds " +
               std::to_string(SLS::Data().Game.Diamonds.Value()) + ")");
}

void AutoplayBot::NoteAlbum() {
    if (firstSetAt == 0 && Wallet::Available() && Album::Fill().sets > 0) firstSetAt = static_cast<int>(report.levels.size());
}

std::string AutoplayBot::EconomyLine() const {
    const int coins = Wallet::Available() ? Wallet::Coins() : 0;
    const int diamonds = Wallet::Available() ? SLS::Data().Game.Diamonds.Value() : 0;
    return "economy: coins " + std::to_string(coins - coinsAtStart + coinsSpent) + " earned, " +
           std::to_string(coinsSpent) + " spent; diamonds " + std::to_string(diamonds - diamondsAtStart + diamondsSpent) +
           " earned, " + std::to_string(diamondsSpent) + " spent; " + std::to_string(continuesTaken) + " continues, " +
           std::to_string(goldenClaws) + " golden claws; first set complete " +
           (firstSetAt > 0 ? "after " + std::to_string(firstSetAt) + " levels" : std::string("not yet"));
}

engine::Routine AutoplayBot::Play(AutoplayBot* self) {
    co_await self->StartCoroutine(TakeDailyReward(self));
    while (!self->finished) {
        while (!self->LevelToPlay()) co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        LevelController* level = LiveLevel();
        if (!level) continue;
        self->BeginLevel(level);

        for (PitFilling pit; pit.Filling();) {
            co_await engine::NextFrame{};
            pit.Look(engine::Time::DeltaTime());
        }

        int refused = 0;
        while (!LevelOver()) {
            Crane crane = LevelCrane();
            if (!crane.claw || !crane.button) {
                engine::Log::Error("Autoplay: the level has no claw or no catch button", self);
                co_await engine::WaitForSeconds{1.0f};
                continue;
            }
            if (ContinueOffered()) {
                co_await self->StartCoroutine(TakeContinue(self));
                continue;
            }
            // Out of moves: the level's lose check (or its continue offer) is coming.
            if (LiveLevel() && LiveLevel()->moveAmount <= 0) {
                co_await engine::NextFrame{};
                continue;
            }
            Aim aim = self->TakeAim(crane.claw);
            for (float steered = 0; self->Steering(crane.claw, aim, steered);) {
                co_await engine::NextFrame{};
                steered += engine::Time::DeltaTime();
            }
            if (LevelOver()) break;
            self->CentreStick(crane.claw);
            co_await engine::WaitForSeconds{0.1f};
            if (LevelOver()) break;
            if (self->GoldenClawWanted()) co_await self->StartCoroutine(BuyGoldenClaw(self));

            self->Press(crane.button, true);
            co_await engine::NextFrame{};
            self->Press(crane.button, false);
            if (!crane.claw->IsCatching()) {
                // Refused (over the chute side of the marker): choose again.
                if (++refused > 20) co_await engine::WaitForSeconds{1.0f};
                continue;
            }
            refused = 0;
            const int before = self->CountCatch();
            for (float running = 0; crane.claw->IsCatching() && running < self->cycleTimeout;) {
                co_await engine::NextFrame{};
                running += engine::Time::DeltaTime();
            }
            self->ReportUnfinishedCycle(crane.claw);
            for (float watched = 0; self->StillFalling(before, watched);) {
                co_await engine::NextFrame{};
                watched += engine::Time::DeltaTime();
            }
            self->CountHeld(before);
        }

        const LevelResult r = self->ReportLevel();
        if (self->AllLevelsPlayed()) co_return;
        co_await self->StartCoroutine(PassResultScreen(self, r.won));
    }
}

// After a look at the result screen, its button is tapped where it is drawn,
// as a player would.
engine::Routine AutoplayBot::PassResultScreen(AutoplayBot* self, bool won) {
    co_await engine::WaitForSeconds{self->resultPause};
    engine::Button* next = ResultButton(won);
    for (float waited = 0; next && !next->IsInteractable() && waited < ResultButtonTimeout;) {
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
        next = ResultButton(won);
    }
    if (next && next->IsInteractable()) {
        co_await self->StartCoroutine(Tap(next));
        // A win's Next may bring the ending (after the last level) or the
        // level map (after every tenth): the bot taps on through them.
        if (won) {
            co_await engine::WaitForSeconds{self->resultPause};
            if (engine::Button* on = OverlayButton()) {
                if (FinaleUp()) self->Emit("all " + std::to_string(GameC::Instance->LevelsPlayable()) + " levels cleared");
                co_await self->StartCoroutine(Tap(on));
            }
        }
        co_return;
    }
    // A scene without result screens: the operation their button calls.
    if (GameC* game = GameC::Instance.Get()) {
        if (won) game->NextLevel();
        else game->RestartLevel();
    }
}

// A level in play, its controller started (its moves are read at start),
// or a new level that has already ended: it has a result screen to pass.
bool AutoplayBot::LevelToPlay() const {
    return LevelRunning() || (LevelOver() && LiveLevel() && LiveLevel() != watchedLevel.Get());
}

void AutoplayBot::BeginLevel(LevelController* level) {
    WatchLevel(level);
    heldThisLevel = 0;
    catchesThisLevel = 0;
    stuckThisLevel.clear();
    movesAtStart = level->moveAmount;
}

AutoplayBot::PitFilling::PitFilling() : seen(ToyCount()) {}

bool AutoplayBot::PitFilling::Filling() const { return quiet < SettleQuiet && waited < SettleTimeout && !LevelOver(); }

void AutoplayBot::PitFilling::Look(float dt) {
    waited += dt;
    const size_t now = ToyCount();
    quiet = now == seen ? quiet + dt : 0;
    seen = now;
}

AutoplayBot::Crane AutoplayBot::LevelCrane() {
    LevelController* live = LiveLevel();
    if (!live) return {};
    return {live->GetComponentInChildren<ClawController>(), live->GetComponentInChildren<CatchToyButton>()};
}

AutoplayBot::Aim AutoplayBot::TakeAim(ClawController* claw) const {
    Aim aim;
    aim.aimed = ChooseTarget(claw, aim.target);
    aim.middle = PitMiddle(claw);
    return aim;
}

// Steers for one frame; false once the claw is over its goal, the level is
// over, the steering took too long or the toy aimed at is gone. With nothing
// in reach a player still spends the move, over the middle of the pit.
bool AutoplayBot::Steering(ClawController* claw, const Aim& aim, float steered) {
    if (LevelOver() || steered >= steerTimeout || (aim.aimed && !aim.target.toy)) return false;
    const Vector3 goal = aim.aimed ? aim.target.toy->transform->Position() + aim.target.offset : aim.middle;
    return !SteerTowards(claw, goal);
}

int AutoplayBot::CountCatch() {
    ++report.catches;
    ++catchesThisLevel;
    return toysThroughCollector;
}

void AutoplayBot::ReportUnfinishedCycle(ClawController* claw) {
    if (!claw->IsCatching()) return;
    ++report.unfinishedCycles;
    Emit("autoplay: a catch cycle did not end within " + std::to_string(static_cast<int>(cycleTimeout)) + " s");
}

// A toy let go may still be on its way through the chute.
bool AutoplayBot::StillFalling(int before, float watched) const {
    return toysThroughCollector == before && watched < catchWatch && !LevelOver();
}

void AutoplayBot::CountHeld(int before) {
    if (toysThroughCollector <= before) return;
    ++report.catchesHeld;
    ++heldThisLevel;
}

LevelResult AutoplayBot::ReportLevel() {
    LevelResult r;
    r.level = PlayedLevel() + 1;
    r.won = lastWon;
    r.movesTotal = movesAtStart;
    LevelController* ended = watchedLevel.Get();
    // A continued level shows the moves it bought beside the table's.
    if (ended) r.movesTotal += LevelController::ContinueMoves * ended->ContinuesTaken();
    r.movesUsed = ended ? ended->MovesUsed() : 0;
    r.catchesHeld = heldThisLevel;
    r.catches = catchesThisLevel;
    r.toysStuck = static_cast<int>(stuckThisLevel.size());
    if (GameC* game = GameC::Instance.Get(); game && r.won) r.stars = game->LastReward().stars;
    r.coins = ended ? ended->CoinsEarned() : 0;
    r.wallet = Wallet::Available() ? Wallet::Coins() : 0;
    report.levels.push_back(r);
    NoteAlbum();
    Emit(AutoplayReport::LevelLine(r));
    return r;
}

// After the last level to play: the summary, and the game quits if asked to.
bool AutoplayBot::AllLevelsPlayed() {
    if (levelsToPlay <= 0 || static_cast<int>(report.levels.size()) < levelsToPlay) return false;
    finished = true;
    Emit(report.SummaryLine());
    for (const std::string& line : report.LevelSummaryLines()) Emit(line);
    if (Wallet::Available()) {
        Emit(Album::SummaryLine(Album::Fill()));
        Emit(EconomyLine());
    }
    if (quitWhenDone) engine::Engine::Current().RequestQuit();
    return true;
}

CLAW_REGISTER_COMPONENT(AutoplayBot) {
    t.Field("levelsToPlay", &AutoplayBot::levelsToPlay);
    t.Field("aimError", &AutoplayBot::aimError);
    t.Field("arriveDistance", &AutoplayBot::arriveDistance);
    t.Field("steerTimeout", &AutoplayBot::steerTimeout);
    t.Field("cycleTimeout", &AutoplayBot::cycleTimeout);
    t.Field("catchWatch", &AutoplayBot::catchWatch);
    t.Field("resultPause", &AutoplayBot::resultPause);
    t.Field("quitWhenDone", &AutoplayBot::quitWhenDone);
}

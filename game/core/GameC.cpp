#include "game/core/GameC.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "game/core/AnalyticsHelper.h"
#include "game/core/SLS.h"
#include "game/core/Wallet.h"

engine::Ref<GameC> GameC::Instance;

void GameC::Awake() {
    if (!Instance) Instance = this;
}

void GameC::Start() {
    engine::Engine::Current().SetTargetFrameRate(60);
    OnInitComplite.Subscribe([] { AnalyticsHelper::Init(); });
    StartCoroutine(InitNextFrame(this));
}

// One frame's wait lets every component subscribe in its own start step.
engine::Routine GameC::InitNextFrame(GameC* self) {
    co_await engine::NextFrame{};
    self->OnInitComplite.Invoke();
    self->LoadLevel();
}

// The levels there are: `levelsAmount`, or fewer when the level table
// yielded fewer rows (a short or damaged table): a level without its row
// would have no moves and no toys.
int GameC::LevelsPlayable() const {
    const int rows = levelFacts.tableRows ? levelFacts.tableRows() : 0;
    return rows > 0 && rows < levelsAmount ? rows : levelsAmount;
}

// A stored level the table cannot hold (an older save after the table
// shrank, a table that yielded fewer rows, or the QA console) is brought
// into range and stored, so the player is never stuck on a level that
// cannot load.
int GameC::PlayableLevel() {
    auto& level = SLS::Data().Game.Level;
    const int n = level.Value();
    const int count = LevelsPlayable();
    if (count <= 0 || (n >= 0 && n < count)) return n;
    const int playable = ((n % count) + count) % count;
    engine::Log::Warning("Stored level " + std::to_string(n) + " is outside the " + std::to_string(count) +
                             " levels; starting level " + std::to_string(playable) + " instead",
                         this);
    level.SetValue(playable);
    return playable;
}

void GameC::LoadLevel() {
    // A win is kept when it happens: a game quit on the win screen goes on
    // at the next level when it starts again.
    // The mark names the level won, so a stale one (the level changed since)
    // skips nothing.
    if (!started) {
        started = true;
        GameData& game = SLS::Data().Game;
        if (game.WonLevel.Value() >= 0 && game.WonLevel.Value() == game.Level.Value()) {
            UnloadLevel(true);
            SLS::Save();
        }
    }
    const int n = replayLevel >= 0 ? replayLevel : PlayableLevel();
    levelEnded = false;
    AnalyticsHelper::StartLevel();
    OnLevelStart.Invoke(n);
}

void GameC::LevelEnd(bool playerWin) {
    // A level ends once: otherwise a won level could show the lose screen
    // moments later and analytics would count it twice.
    if (levelEnded) {
        engine::Log::Info(std::string("Level already ended; ignoring a further ") + (playerWin ? "win" : "loss"), this);
        return;
    }
    levelEnded = true;
    if (playerWin) RecordWin();
    if (playerWin) AnalyticsHelper::CompleteLevel();
    else AnalyticsHelper::FailLevel();
    OnLevelEnd.Invoke(playerWin);
    engine::AnalyticsService::LogEvent("level_complete_" + std::to_string(CurrentLevel()));
}

// Stars (a replay only raises them), the win bonus and diamonds are paid,
// and the win is marked, all in one write at once: quitting on the win
// screen loses none of it.
// A replay raises the level's stars and pays its coins, but leaves the
// stored level and its win mark alone, and pays a diamond only when it brings
// the level to three stars for the first time (an easy level replayed again
// and again is no mine of diamonds).
void GameC::RecordWin() {
    GameData& game = SLS::Data().Game;
    const int level = CurrentLevel();
    const LevelMoves moves = levelFacts.movesInPlay ? levelFacts.movesInPlay() : LevelMoves{};
    lastReward = LevelRewards::ForWin(moves.total, moves.used);
    const int best = LevelRewards::BestStars(game.Stars.Value(), level);
    if (IsReplay() && best >= LevelRewards::MaxStars) lastReward.diamonds = 0;
    if (lastReward.stars > best) game.Stars.SetValue(LevelRewards::Raised(game.Stars.Value(), level, lastReward.stars));
    Wallet::Add(lastReward.bonusCoins);
    Wallet::AddDiamonds(lastReward.diamonds);
    if (!IsReplay()) game.WonLevel.SetValue(level);
    SLS::Save();
}

void GameC::UnloadLevel(bool nextLvl) {
    if (!nextLvl) return;
    int next = SLS::Data().Game.Level.Value() + 1;
    if (next >= LevelsPlayable()) next = 0;
    SLS::Data().Game.Level.SetValue(next);
    SLS::Data().Game.WonLevel.SetValue(-1);
}

// After a replay the game goes back to the stored level, which a replay never moves.
void GameC::NextLevel() {
    if (IsReplay()) replayLevel = -1;
    else UnloadLevel(true);
    LoadLevel();
}

void GameC::RestartLevel() { LoadLevel(); }

int GameC::CurrentLevel() const { return replayLevel >= 0 ? replayLevel : SLS::Data().Game.Level.Value(); }

int GameC::PlayingLevel() {
    if (const GameC* game = Instance.Get()) return game->CurrentLevel();
    return SLS::Data().Game.Level.Value();
}

bool GameC::CanPlay(int n) const {
    if (n < 0 || n >= LevelsPlayable()) return false;
    const GameData& game = SLS::Data().Game;
    return n <= game.Level.Value() || LevelRewards::BestStars(game.Stars.Value(), n) > 0;
}

bool GameC::PlayLevel(int n) {
    if (!CanPlay(n)) return false;
    replayLevel = n == SLS::Data().Game.Level.Value() ? -1 : n;
    LoadLevel();
    return true;
}

CLAW_REGISTER_COMPONENT(GameC) {
    t.Field("levelsAmount", &GameC::levelsAmount);
    t.Command("LoadLevel", &GameC::LoadLevel);
    t.Command("NextLevel", &GameC::NextLevel);
    t.Command("RestartLevel", &GameC::RestartLevel);
    t.Command("LevelEnd", &GameC::LevelEnd);
}

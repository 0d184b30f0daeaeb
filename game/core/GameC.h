#pragma once
// The spine of the level flow: announces that the game is ready, starts,
// ends, advances and restarts levels, and reports them to analytics.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/LevelFacts.h"
#include "game/core/LevelRewards.h"

class GameC : public engine::Component {
public:
    static engine::Ref<GameC> Instance;

    engine::Event<> OnInitComplite;
    engine::Event<int> OnLevelStart;
    engine::Event<bool> OnLevelEnd;

    int levelsAmount = 0;
    // Answered by the level table and the level controller.
    LevelFacts levelFacts;

    void LoadLevel();
    void LevelEnd(bool playerWin);
    void NextLevel();
    void RestartLevel();
    // Plays level `n` (zero-based) from the level map: the stored level
    // itself, or a level already won, replayed for its stars while the stored
    // level stays where it is. Returns false (and plays nothing) for a level
    // not yet reached.
    bool PlayLevel(int n);

    // The level being played: the replayed one during a replay, else the stored one.
    int CurrentLevel() const;
    // The level being played, for code that may run without a game controller.
    static int PlayingLevel();
    bool IsReplay() const { return replayLevel >= 0; }
    // Whether `n` may be played from the map: won before (stars stored or
    // passed on the way to the stored level) or the stored level itself.
    bool CanPlay(int n) const;

    // Levels that can be played: `levelsAmount`, capped by the rows the level table yielded.
    int LevelsPlayable() const;

    // Whether LevelEnd ran since the last level start.
    bool LevelEnded() const { return levelEnded; }
    // What the last win paid (stars, bonus coins, diamonds); read by the win screen.
    const LevelReward& LastReward() const { return lastReward; }

    void Awake() override;
    void Start() override;

private:
    void UnloadLevel(bool nextLvl);
    int PlayableLevel();
    void RecordWin();
    static engine::Routine InitNextFrame(GameC* self);

    bool levelEnded = false;
    bool started = false;
    int replayLevel = -1;
    LevelReward lastReward;
};

#pragma once
// The spine of the level flow: announces that the game is ready, starts,
// ends, advances and restarts levels, and reports them to analytics.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/LevelRewards.h"

class GameC : public engine::Component {
public:
    static engine::Ref<GameC> Instance;

    engine::Event<> OnInitComplite;
    engine::Event<int> OnLevelStart;
    engine::Event<bool> OnLevelEnd;

    int levelsAmount = 0;

    void LoadLevel();
    void LevelEnd(bool playerWin);
    void NextLevel();
    void RestartLevel();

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
    LevelReward lastReward;
};

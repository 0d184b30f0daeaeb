#pragma once
// What a level pays: stars by the share of moves left, coins for every goal
// toy through the collector and a win bonus by stars, a diamond for three
// stars. The one place these rules live.
#include <vector>

struct LevelReward {
    int stars = 0;
    int bonusCoins = 0;
    int diamonds = 0;
};

class LevelRewards {
public:
    static constexpr int MaxStars = 3;
    static constexpr int CoinsPerGoalToy = 2;

    // Stars for a win with `movesUsed` of `movesTotal` catches: three with at
    // least half the moves left, two with any move left, one on the last
    // move. A win without a catch (nothing was played for it) earns one.
    static int Stars(int movesTotal, int movesUsed);
    static int WinBonus(int stars);
    static int Diamonds(int stars);
    // Stars, bonus and diamonds of a win; a win without a catch pays no bonus.
    static LevelReward ForWin(int movesTotal, int movesUsed);

    // The stored best for `level` (0 when none).
    static int BestStars(const std::vector<int>& stored, int level);
    // `stored` with `level`'s best raised to `stars`; unchanged when not higher.
    static std::vector<int> Raised(const std::vector<int>& stored, int level, int stars);
};

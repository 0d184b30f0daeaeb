/*
 * Computes rewards without keeping any state: ForWin turns move counts into stars, and stars into
 * coins and diamonds, while BestStars and Raised work on a list of bests per level. Raised returns
 * a changed copy, so the caller has to store the result.
 */
#include "game/core/LevelRewards.h"

#include <algorithm>

int LevelRewards::Stars(int movesTotal, int movesUsed) {
    if (movesTotal <= 0 || movesUsed <= 0) return 1;
    const int left = std::max(0, movesTotal - movesUsed);
    // Doubling avoids a rounded half: of 5 moves, 2 used leaves 3 and 6 >= 5 gives three stars,
    // but 3 used leaves 2 and 4 < 5 gives two.
    if (left * 2 >= movesTotal) return 3;
    if (left > 0) return 2;
    return 1;
}

int LevelRewards::WinBonus(int stars) {
    switch (std::clamp(stars, 0, MaxStars)) {
        case 3: return 10;
        case 2: return 6;
        case 1: return 2;
        default: return 0;
    }
}

int LevelRewards::Diamonds(int stars) { return stars >= MaxStars ? 1 : 0; }

LevelReward LevelRewards::ForWin(int movesTotal, int movesUsed) {
    LevelReward r;
    r.stars = Stars(movesTotal, movesUsed);
    // A win without a catch (the developer's shortcut, a level without goals)
    // pays nothing: otherwise it would be a free source of coins.
    if (movesUsed <= 0) return r;
    r.bonusCoins = WinBonus(r.stars);
    r.diamonds = Diamonds(r.stars);
    return r;
}

int LevelRewards::BestStars(const std::vector<int>& stored, int level) {
    if (level < 0 || level >= static_cast<int>(stored.size())) return 0;
    return std::clamp(stored[static_cast<size_t>(level)], 0, MaxStars);
}

std::vector<int> LevelRewards::Raised(const std::vector<int>& stored, int level, int stars) {
    std::vector<int> out = stored;
    stars = std::clamp(stars, 0, MaxStars);
    if (level < 0 || stars <= BestStars(stored, level)) return out;
    // Skipped levels are filled with 0: level 4 in an empty list makes five entries.
    if (static_cast<int>(out.size()) <= level) out.resize(static_cast<size_t>(level) + 1, 0);
    out[static_cast<size_t>(level)] = stars;
    return out;
}

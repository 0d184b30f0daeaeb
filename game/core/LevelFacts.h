#pragma once
// What the game controller asks of the level subsystem, which sits above core:
// how many rows the level table yielded, which pit a level plays in, and the
// moves of the level in play when a win is paid. The level subsystem answers by setting these on the
// game controller, so core includes nothing of it.
#include <functional>

struct LevelMoves {
    int total = 0;
    int used = 0;
};

struct LevelFacts {
    std::function<int()> tableRows;           // unset: no table was read
    // The index into the provider's level templates that a level (zero-based)
    // plays in; -1, or unset, where there are no pits to choose from.
    std::function<int(int level)> pitIndex;
    std::function<LevelMoves()> movesInPlay;  // unset: no level controller has woken
};

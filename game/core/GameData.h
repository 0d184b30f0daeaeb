#pragma once
#include <vector>

#include "game/core/StoredValue.h"

// Progress through the game. Member order is the stored order; members added
// later go at the end, so older documents read as before.
struct GameData {
    StoredValue<int> Level{0};
    StoredValue<int> Coins{0};
    StoredValue<int> Diamonds{0};
    StoredValue<bool> TutorialShown{false};
    // Best stars per level (index = level number), 0 to 3; missing entries are 0.
    StoredValue<std::vector<int>> Stars;
    // The level just won whose next level has not started yet, -1 for none:
    // a game quit on the win screen goes on at the next level.
    StoredValue<int> WonLevel{-1};
    // Seconds of play before the claw machine's free coins may be offered again.
    StoredValue<int> FreeCoinsWait{0};
};

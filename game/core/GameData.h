#pragma once
#include <string>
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
    // The daily reward: the day last taken (days since 1970-01-01, -1 for
    // never) and the streak's day it paid, 1 to 7 (0 before the first).
    StoredValue<int> DailyDay{-1};
    StoredValue<int> DailyStreak{0};
    // The album: every toy kind that came out of a chute, in the order first
    // caught, and the sets (named by their pit) whose reward has been paid.
    StoredValue<std::vector<std::string>> Album;
    StoredValue<std::vector<std::string>> AlbumSetsPaid;
    // A golden claw bought and waiting for the next catch: 0 or 1.
    StoredValue<int> GoldenClaw{0};
};

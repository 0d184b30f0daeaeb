#pragma once
#include "game/core/StoredValue.h"

// Progress through the game. Member order is the stored order.
struct GameData {
    StoredValue<int> Level{0};
    StoredValue<int> Coins{0};
    StoredValue<int> Diamonds{0};
    StoredValue<bool> TutorialShown{false};
};

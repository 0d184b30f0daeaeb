#pragma once
#include "game/core/StoredValue.h"

// The player's switches. Member order is the stored order.
struct SettingsData {
    StoredValue<bool> SoundEnabled{true};
    StoredValue<bool> VibrationEnabled{true};
};

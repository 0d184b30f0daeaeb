#pragma once
#include "game/core/GameData.h"
#include "game/core/SettingsData.h"
#include "game/core/TutorialData.h"

// The whole persisted document. Member order is the stored order.
struct SaveLoadData {
    GameData Game;
    SettingsData Settings;
    ::TutorialData TutorialData;
};

#pragma once
// A button's way to another scene of the build list: the main screen's
// claw-machine button loads the coin-operated machine, replacing the game.
#include "engine/core/Component.h"

class SceneSwitch : public engine::Component {
public:
    int buildIndex = 1;

    // Loads the scene in the background; a missing index is logged and nothing changes.
    void Load();
};

#pragma once
// A button's way to another scene of the build list, loaded in place of this
// one: the main screen's machine button opens the coin-operated claw machine,
// and the machine's GAME button goes back to the crane game.
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

class SceneSwitch : public engine::Component {
public:
    int buildIndex = 1;

    // Loads the scene in the background. A missing index is logged and nothing
    // changes; a press while the load runs is ignored, so the scene is not
    // queued twice.
    void Load();

private:
    engine::AsyncOperationPtr pending;
};

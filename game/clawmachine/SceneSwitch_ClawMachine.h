#pragma once
// The machine's way back: loads another scene of the build list in place of this one.
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"

namespace clawmachine {

class SceneSwitch_ClawMachine : public engine::Component {
public:
    int buildIndex = 0;  // the main game

    void UI_SwitchScene();

private:
    engine::AsyncOperationPtr pending;
};

}  // namespace clawmachine

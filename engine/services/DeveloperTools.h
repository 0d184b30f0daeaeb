#pragma once
// Whether the developer's tools are out: the debug overlay (F1) turns them on
// while it is open, and shortcuts meant only for developers (the middle-click
// win) check here, so a player's stray click does nothing. Off in every fresh
// engine.
#include "engine/core/Engine.h"

namespace engine {

class DeveloperTools : public EngineSystem {
public:
    static bool Active();
    static void SetActive(bool active);

private:
    bool active = false;
};

}  // namespace engine

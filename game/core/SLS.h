#pragma once
// The live save document and an immediate write, for every other component.
#include "game/core/SaveLoadData.h"

class SLS {
public:
    // The document of SaveLoadSystem::Instance; throws when there is none,
    // which the engine reports at the calling component's boundary.
    static SaveLoadData& Data();
    // Writes now, whatever the cooldown.
    static void Save();
};

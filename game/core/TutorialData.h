#pragma once
#include <vector>

#include "game/core/StoredValue.h"

// Numbers of the tutorials passed, in the order they were passed.
struct TutorialData {
    StoredValue<std::vector<int>> Passed;
};

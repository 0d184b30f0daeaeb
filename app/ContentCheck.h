#pragma once
#include <vector>

#include "engine/content/ContentError.h"

namespace app {
// Checks every scene of the build list and every template under Resources/,
// so a broken file stops the game before its first frame, not mid-level.
std::vector<engine::ContentError> CheckAllContent();
}

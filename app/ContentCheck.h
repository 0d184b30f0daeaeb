#pragma once
#include <iosfwd>
#include <vector>

#include "engine/content/ContentError.h"

namespace app {
// Checks every scene of the build list and every template under Resources/,
// so a broken file stops the game before its first frame, not mid-level.
std::vector<engine::ContentError> CheckAllContent();

// Prints the errors, one a line, as far as a screen holds them, and then how
// many more there are.
void PrintContentErrors(const std::vector<engine::ContentError>& errors, std::ostream& out);
}

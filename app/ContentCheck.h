#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace app {
// Checks every scene of the build list and every template under Resources/,
// so a broken file stops the game before its first frame, not mid-level.
std::vector<engine::ContentError> CheckAllContent();

// Whether start-up checks all content. It always does, but in a build whose
// packed content was checked when the build made it (the site: its build fails
// on a content error) and which reads that package: given another asset folder
// (--assets), the check runs as anywhere else.
bool ChecksContentAtStart(bool checkedAtBuild, const std::string& assetsOption);

// Prints the errors, one a line, as far as a screen holds them, and then how
// many more there are; each file is named with the asset folder it is in.
void PrintContentErrors(const std::vector<engine::ContentError>& errors, const std::string& assetsDir, std::ostream& out);
}

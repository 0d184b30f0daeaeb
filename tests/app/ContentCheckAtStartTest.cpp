#include <gtest/gtest.h>

#include <string>

#include "app/ContentCheck.h"

// Start-up checks all content but in a build that checked its package when it
// was built, and there only while it reads that package.
TEST(ContentCheckAtStartTest, OnlyABuildCheckedPackageOnItsOwnFolderIsLeftUnchecked) {
    struct Case {
        bool checkedAtBuild;
        std::string assetsOption;
        bool checks;
    };
    const Case cases[] = {
        {false, "", true},                  // the desktop program and the node build
        {false, "my-assets", true},         // an author's folder on the desktop
        {true, "", false},                  // the site on its own package
        {true, "/data/other-assets", true}, // the site told to read another folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ChecksContentAtStart(c.checkedAtBuild, c.assetsOption), c.checks)
            << "checked at build " << c.checkedAtBuild << ", --assets '" << c.assetsOption << "'";
}

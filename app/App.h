#pragma once
namespace app {
// Parses the command line and runs the game; returns the process status.
int Run(int argc, char** argv);
// Called before Run by a program whose packed content was checked when it was
// built (the site), so start-up need not check it again.
void SetContentCheckedAtBuild();
}

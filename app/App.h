#pragma once
namespace app {
// Parses the command line and runs the game; returns the process status.
int Run(int argc, char** argv);
}

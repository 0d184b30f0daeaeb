#include "app/App.h"
#include "engine/platform/MainLoop.h"

int main(int argc, char** argv) { return engine::platform::MainLoop::RunProgram(app::Run, argc, argv); }

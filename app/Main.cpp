#include "app/App.h"
#include "engine/platform/MainLoop.h"

int main(int argc, char** argv) {
    // The site's build checks the content it packs and fails on an error.
#ifdef CLAW_CONTENT_CHECKED_AT_BUILD
    app::SetContentCheckedAtBuild();
#endif
    return engine::platform::MainLoop::RunProgram(app::Run, argc, argv);
}

// An exception that nothing catches ends the program with its type and its
// message, as the desktop's C++ runtime tells it. The web build's run says
// so too: the ctest entry `web_uncaught_exception` runs this test under node
// with CLAW_THROW_UNCAUGHT set and reads what it printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/MainLoop.h"

TEST(UncaughtException, EndsTheProgramWithItsTypeAndMessage) {
    if (!std::getenv("CLAW_THROW_UNCAUGHT")) GTEST_SKIP() << "ends the process: run on its own with CLAW_THROW_UNCAUGHT=1";
    engine::platform::MainLoop::RunProgram([](int, char**) -> int { throw std::runtime_error("boom at start"); }, 0, nullptr);
    ADD_FAILURE() << "the exception came back";
}

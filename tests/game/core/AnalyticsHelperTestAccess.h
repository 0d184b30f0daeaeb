#pragma once
// Each test's engine starts as a new process does: no level open for the
// progression analytics.
#include "game/core/AnalyticsHelper.h"

struct AnalyticsHelperTestAccess {
    static void ResetSession() { AnalyticsHelper::_levelWasStarted = false; }
};

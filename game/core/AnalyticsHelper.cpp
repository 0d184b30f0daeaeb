/*
 * Reports level start, completion and failure as progression events named after a counter kept in
 * Prefs, and echoes each reported step to the debug log window. StartLevel opens a level and
 * CompleteLevel or FailLevel closes it, so an ending without an open start is dropped. Only
 * completion advances the counter; a failed level is retried under the same name.
 */
#include "game/core/AnalyticsHelper.h"

#include "engine/prefs/Prefs.h"
#include "engine/services/DebugLogWindow.h"
#include "engine/services/ProgressionAnalytics.h"

bool AnalyticsHelper::_levelWasStarted = false;

namespace {
void DebugEntry(const std::string& key, const std::string& value) {
    engine::DebugLogWindow::Current().Add(key, value, "Analytics", engine::DebugLogWindow::Green);
}
}  // namespace

// A missing key reads as 1, so a first run reports Level_1.
int AnalyticsHelper::GetCurrentLevelIndex() { return engine::Prefs::GetInt(LevelKey, 1); }

std::string AnalyticsHelper::GetCurrentLevelName() { return "Level_" + std::to_string(GetCurrentLevelIndex()); }

void AnalyticsHelper::IncrementLevel() {
    engine::Prefs::SetInt(LevelKey, GetCurrentLevelIndex() + 1);
    engine::Prefs::Save();
}

void AnalyticsHelper::Init() {
    engine::ProgressionAnalytics::Initialize();
    DebugEntry("Init", "");
}

void AnalyticsHelper::StartLevel() {
    // Starting again while a level is open sends another Start under the same name.
    _levelWasStarted = true;
    const std::string name = GetCurrentLevelName();
    DebugEntry("StartLevel", name);
    engine::ProgressionAnalytics::NewProgressionEvent(engine::ProgressionStatus::Start, "Game", name);
}

void AnalyticsHelper::CompleteLevel() {
    if (!_levelWasStarted) return;
    const std::string name = GetCurrentLevelName();  // before the increment: same name as the start
    DebugEntry("CompleteLevel", name);
    engine::ProgressionAnalytics::NewProgressionEvent(engine::ProgressionStatus::Complete, "Game", name);
    IncrementLevel();
    _levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
    if (!_levelWasStarted) return;
    const std::string name = GetCurrentLevelName();
    DebugEntry("FailLevel", name);
    engine::ProgressionAnalytics::NewProgressionEvent(engine::ProgressionStatus::Fail, "Game", name);
    _levelWasStarted = false;
}

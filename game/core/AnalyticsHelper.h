#pragma once
// Level progression for the progression-analytics layer. Keeps its own level
// counter under "AH_GA_Level": completed levels plus one, never wrapping.
#include <string>

class AnalyticsHelper {
public:
    static constexpr const char* LevelKey = "AH_GA_Level";

    static void Init();
    static void StartLevel();
    static void CompleteLevel();
    static void FailLevel();

    static bool LevelWasStarted() { return _levelWasStarted; }

private:
    // Tests run many engines in one process; each starts with no level open,
    // as a new process does.
    friend struct AnalyticsHelperTestAccess;

    static int GetCurrentLevelIndex();
    static std::string GetCurrentLevelName();
    static void IncrementLevel();

    static bool _levelWasStarted;
};

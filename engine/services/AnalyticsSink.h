#pragma once
// The local analytics sink: every event becomes one JSON object on its own
// line in DATA/analytics.jsonl and an information line in the log. Both
// analytics layers write through here; the main thread and the service's
// worker thread may write at the same time.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // Appends `fields` with the game time "t" added last. Safe from any thread:
    // the whole line goes out in one write under one lock.
    static void Write(const std::string& dataDir, double gameTime, nlohmann::ordered_json fields);
    // Main thread: the running engine's data folder and game time.
    static void Write(nlohmann::ordered_json fields);

    static std::string FilePath(const std::string& dataDir);
};

}  // namespace engine

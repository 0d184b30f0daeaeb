/*
 * Builds a JSON object for a level's progress and passes it to AnalyticsSink, which writes it. The
 * initialised flag serves the log line and the query; sending an event does not consult it.
 */
#include "engine/services/ProgressionAnalytics.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"

namespace engine {

namespace {
std::atomic<bool> g_initialized{false};
}

// exchange returns the old value, so if several threads call at once, just one logs.
void ProgressionAnalytics::Initialize() {
    // Initialising twice is harmless; the local sink needs no set-up.
    if (!g_initialized.exchange(true)) Log::Info("Progression analytics initialised");
}

bool ProgressionAnalytics::Initialized() { return g_initialized.load(); }

const char* ProgressionAnalytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached when a number outside the enum was cast to it.
    return "Unknown";
}

void ProgressionAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& part1,
                                               const std::string& part2) {
    nlohmann::ordered_json e;
    e["sink"] = "progression";
    e["status"] = StatusName(status);
    e["parts"] = nlohmann::ordered_json::array({part1, part2});
    AnalyticsSink::Write(std::move(e));
}

}  // namespace engine

/*
 * Works out a dependency status from an environment variable, delivers it to a callback through a
 * platform worker, and wraps event names in JSON for AnalyticsSink. The task handed back by the
 * check owns the worker while the work holds a plain pointer to that task, so the two have to end
 * together. The collection flag and the app handle are process-wide and outlive any engine.
 */
#include "engine/services/AnalyticsService.h"

#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"

#include "engine/services/AnalyticsSink.h"

namespace engine {

namespace {
std::atomic<bool> g_collection{false};

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

nlohmann::ordered_json NamedEvent(const std::string& name) {
    nlohmann::ordered_json e;
    e["sink"] = "service";
    e["name"] = name;
    return e;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

DependencyTask::~DependencyTask() { Wait(); }

void DependencyTask::Wait() {
    if (worker) worker->Wait();
}

DependencyStatus AnalyticsService::ConfiguredStatus() {
    const char* v = std::getenv("CLAW_ANALYTICS_DEPENDENCIES");
    if (!v || !*v) return DependencyStatus::Available;
    const std::string s = v;
    // A short form of its own: the loop below matches only full status names, such as
    // "unavailablemissing" in any letter case.
    if (SameName(s, "missing")) return DependencyStatus::UnavailableMissing;
    // Relies on the enumerators running from 0 without gaps and UnavailableOther staying last; a
    // status added after it would not be found.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        auto st = static_cast<DependencyStatus>(i);
        if (SameName(s, DependencyStatusName(st))) return st;
    }
    // Text that is set but matches no name counts as a failure, not as Available.
    return DependencyStatus::UnavailableOther;
}

std::unique_ptr<DependencyTask> AnalyticsService::CheckAndFixDependenciesAsync(Completion completion) {
    // The setting is read here, on the caller's thread; the worker only reports.
    const DependencyStatus status = ConfiguredStatus();
    auto task = std::make_unique<DependencyTask>();
    // Moving the unique_ptr out to the caller leaves the task at the same heap address, so this
    // pointer stays good.
    DependencyTask* raw = task.get();
    auto work = [raw, status, completion = std::move(completion)] {
        if (completion) completion(status);
        // Stored after the completion returns, so a caller that sees Finished() also sees what the
        // completion wrote.
        raw->finished.store(true);
    };
    raw->worker = std::make_unique<platform::Worker>(std::move(work));
    return task;
}

AnalyticsApp* AnalyticsService::DefaultInstance() {
    static AnalyticsApp app;
    return &app;
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { g_collection.store(enabled); }
bool AnalyticsService::AnalyticsCollectionEnabled() { return g_collection.load(); }

void AnalyticsService::LogEvent(const std::string& name) { AnalyticsSink::Write(NamedEvent(name)); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& dataDir, double gameTime) {
    AnalyticsSink::Write(dataDir, gameTime, NamedEvent(name));
}

}  // namespace engine

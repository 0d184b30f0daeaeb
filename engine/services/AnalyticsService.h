#pragma once
// The analytics-service layer: a dependency check that completes on a worker
// thread, the default app handle, the collection switch and named events
// (written to the local sink as "sink":"service").
//
// This build has every dependency it needs, so the check reports Available.
// CLAW_ANALYTICS_DEPENDENCIES=missing (or another status name) makes it report
// that status instead, so the failure path can be exercised.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Worker.h"

namespace engine {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

// The service's app handle; one per process.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

// A running dependency check. Destroying it waits for the worker to finish,
// so the completion step never outlives what it writes to (where the work
// runs, on a thread or on the main loop, is the platform's worker's choice).
class DependencyTask {
public:
    ~DependencyTask();
    void Wait();
    bool Finished() const { return finished.load(); }

private:
    friend class AnalyticsService;
    std::atomic<bool> finished{false};
    std::unique_ptr<platform::Worker> worker;  // last: it is gone before what the work writes to
};

class AnalyticsService {
public:
    using Completion = std::function<void(DependencyStatus)>;
    // Starts the check; `completion` runs on the worker thread with the result.
    static std::unique_ptr<DependencyTask> CheckAndFixDependenciesAsync(Completion completion);
    // The status the check will report, from CLAW_ANALYTICS_DEPENDENCIES.
    static DependencyStatus ConfiguredStatus();

    static AnalyticsApp* DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    // A named event without parameters. Events are written whether or not the
    // start-up has finished; collection only records the switch.
    static void LogEvent(const std::string& name);
    // For callers off the main thread, which must not read the engine's state.
    static void LogEvent(const std::string& name, const std::string& dataDir, double gameTime);
};

}  // namespace engine

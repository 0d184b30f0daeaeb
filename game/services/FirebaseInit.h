#pragma once
// Brings the analytics service up at start: the dependency check runs on a
// worker thread; when everything is available the default app is taken and
// collection switched on.
#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "engine/services/AnalyticsService.h"

class FirebaseInit : public engine::Component {
public:
    ~FirebaseInit() override;

    // Entry points for the hosting platform.
    static void CheckStatic();
    static void NotificationLaunch();

    engine::AnalyticsApp* App() const { return app.load(); }
    // Blocks until the dependency check has completed (tests, shutdown).
    void WaitForDependencyCheck();
    bool DependencyCheckFinished() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Runs on the worker thread: touches no scene object, only the app
    // handle, the service and the log.
    void OnDependencyCheck(engine::DependencyStatus status);
    void InitializeFirebase();

    std::atomic<engine::AnalyticsApp*> app{nullptr};
    std::unique_ptr<engine::DependencyTask> check;
};

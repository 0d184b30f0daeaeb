/*
 * Starts the analytics dependency check and, once it reports Available, stores the default app and
 * switches collection on. The callback holds a raw pointer to this component, so both OnDestroy
 * and the destructor wait for the task before the object can go away.
 */
#include "game/services/FirebaseInit.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"

FirebaseInit::~FirebaseInit() { WaitForDependencyCheck(); }

void FirebaseInit::CheckStatic() { engine::Log::Info("Static"); }

void FirebaseInit::NotificationLaunch() {
    engine::AnalyticsService::LogEvent("StartGameFormNotification");
    engine::Log::Info("StartGameFormNotification");
}

void FirebaseInit::Awake() { engine::Object::DontDestroyOnLoad(gameObject); }

void FirebaseInit::Start() {
    check = engine::AnalyticsService::CheckAndFixDependenciesAsync(
        [this](engine::DependencyStatus status) { OnDependencyCheck(status); });
}

void FirebaseInit::OnDestroy() { WaitForDependencyCheck(); }

void FirebaseInit::WaitForDependencyCheck() {
    // Before Start there is no task, and the wait returns at once.
    if (check) check->Wait();
}

// True means only that the check has ended: after a failed one App() is still null.
bool FirebaseInit::DependencyCheckFinished() const { return check && check->Finished(); }

void FirebaseInit::OnDependencyCheck(engine::DependencyStatus status) {
    if (status == engine::DependencyStatus::Available) {
        // Stored before collection is enabled, so another thread can see the app slightly earlier
        // than that.
        app.store(engine::AnalyticsService::DefaultInstance());
        InitializeFirebase();
        return;
    }
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       engine::DependencyStatusName(status));
}

void FirebaseInit::InitializeFirebase() {
    engine::Log::Info("Firebase...");
    engine::AnalyticsService::SetAnalyticsCollectionEnabled(true);
}

CLAW_REGISTER_COMPONENT(FirebaseInit) {
    // The static entry points take no component, so a lambda accepts and ignores it.
    t.Command("CheckStatic", std::function<void(FirebaseInit&)>([](FirebaseInit&) { FirebaseInit::CheckStatic(); }));
    t.Command("NotificationLaunch",
              std::function<void(FirebaseInit&)>([](FirebaseInit&) { FirebaseInit::NotificationLaunch(); }));
}

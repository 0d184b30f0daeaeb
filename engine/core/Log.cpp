#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {
namespace {
// Listeners are called under `dispatch`, which RemoveListener also takes: once
// it returns, the listener is not running on any thread and never runs again,
// so its owner may go. It is recursive because a listener may log or remove
// itself. A listener must not wait for a lock whose holder may log.
struct LogState {
    std::mutex mutex;
    std::recursive_mutex dispatch;
    LogLevel printLevel = LogLevel::Info;
    bool printEnabled = true;
    int nextId = 1;
    std::vector<std::pair<int, std::shared_ptr<Log::Listener>>> listeners;
};
bool Registered(LogState& s, int id) {
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& l : s.listeners)
        if (l.first == id) return true;
    return false;
}
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(const std::string& m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(const std::string& m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(const std::string& m, const Object* c) { Write(LogLevel::Error, m, c); }

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
    LogEntry e{level, message, context ? context->GetName() : std::string()};
    LogState& s = State();
    std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners;
    {
        // Worker threads may log too (the analytics start-up); keep lines whole.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.printEnabled && level >= s.printLevel) {
            if (e.context.empty())
                std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
            else
                std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), message.c_str(), e.context.c_str());
        }
        if (s.listeners.empty()) return;
        listeners = s.listeners;
    }
    std::lock_guard<std::recursive_mutex> calling(s.dispatch);
    for (auto& [id, fn] : listeners) {
        // Removed since the copy was taken (by another listener, or another thread).
        if (!Registered(s, id)) continue;
        try {
            (*fn)(e);
        } catch (...) {
            // Nothing to tell it to but the log itself; the other listeners still hear.
        }
    }
}

void Log::SetPrintLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().printLevel = level;
}
void Log::SetPrintEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().printEnabled = enabled;
}

int Log::AddListener(Listener listener) {
    std::lock_guard<std::mutex> lock(State().mutex);
    int id = State().nextId++;
    State().listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard<std::recursive_mutex> calling(State().dispatch);  // waits for calls under way
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& ls = State().listeners;
    for (auto it = ls.begin(); it != ls.end(); ++it)
        if (it->first == id) { ls.erase(it); return; }
}

LogCapture::LogCapture() {
    listenerId = Log::AddListener([this](const LogEntry& e) {
        static std::mutex m;
        std::lock_guard<std::mutex> lock(m);
        entries.push_back(e);
    });
}
LogCapture::~LogCapture() { Log::RemoveListener(listenerId); }

std::vector<LogEntry> LogCapture::At(LogLevel level) const {
    std::vector<LogEntry> r;
    for (auto& e : entries) if (e.level == level) r.push_back(e);
    return r;
}
bool LogCapture::Contains(const std::string& f) const {
    for (auto& e : entries) if (e.message.find(f) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, const std::string& f) const {
    for (auto& e : entries) if (e.level == level && e.message.find(f) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries) if (e.level == level) ++n;
    return n;
}

}  // namespace engine

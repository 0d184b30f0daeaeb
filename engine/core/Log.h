#pragma once
// The engine's log: three levels, an optional context object, and a capture
// that tests install to read what was logged.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    static void Info(const std::string& message, const Object* context = nullptr);
    static void Warning(const std::string& message, const Object* context = nullptr);
    static void Error(const std::string& message, const Object* context = nullptr);
    static void Write(LogLevel level, const std::string& message, const Object* context = nullptr);

    // Lines below this level are not printed (they still reach captures and listeners).
    static void SetPrintLevel(LogLevel level);
    static void SetPrintEnabled(bool enabled);

    using Listener = std::function<void(const LogEntry&)>;
    // Listeners see every entry (the debug overlay keeps its history this way),
    // on the thread that logged it, one call at a time. After RemoveListener
    // returns the listener is neither running nor called again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects every entry written while it lives; nests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<LogEntry> At(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    int listenerId;
    std::vector<LogEntry> entries;
};

}  // namespace engine

/*
 * Copies log entries to a file through a listener that lives as long as the LogFile object. The
 * listener is added only once the file is open, so a failed start leaves nothing to undo.
 */
#include "app/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/DataFile.h"

namespace app {

namespace {
const char* LevelName(engine::LogLevel l) {
    switch (l) {
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

LogFile::LogFile(const std::string& dataDir) {
    namespace fs = std::filesystem;
    // With an error code the call does not throw; a folder that could not be made shows up as the
    // open failing.
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    path = (fs::path(dataDir) / FileName).string();
    std::string why;
    const int fd = engine::datafile::OpenForWriting(path, O_TRUNC, why);
    file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        // A failed fdopen does not take over the descriptor, so it is closed here.
        if (fd >= 0) ::close(fd);
        engine::Log::Warning("cannot write the log file " + path + " (" + (fd >= 0 ? "out of memory" : why) + ")");
        return;
    }
    std::FILE* out = file;
    // Lines may come from a worker thread; one write per line keeps them whole.
    listener = engine::Log::AddListener([out](const engine::LogEntry& e) {
        std::string line = std::string("[") + LevelName(e.level) + "] " + e.message;
        if (!e.context.empty()) line += " (" + e.context + ")";
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), out);
        std::fflush(out);
    });
}

LogFile::~LogFile() {
    // Unregistered before the file closes, since the listener writes through that pointer.
    if (listener >= 0) engine::Log::RemoveListener(listener);
    if (file) std::fclose(file);
}

}  // namespace app

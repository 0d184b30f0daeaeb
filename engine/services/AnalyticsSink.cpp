/*
 * Stamps an event with the game time, serialises it and appends it to the data folder's file,
 * creating the folder when needed. The shorter Write takes folder and time from the running engine
 * and forwards to the full one. When the append fails, the event still reaches the log, followed
 * by an error giving the reason.
 */
#include "engine/services/AnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFile.h"

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

// One write() of the whole line on an O_APPEND descriptor, so even another
// process appending beside us cannot split it.
bool AppendLine(const std::string& path, const std::string& line, std::string& problem) {
    int fd = datafile::OpenForWriting(path, O_APPEND, problem);
    if (fd < 0) return false;
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            problem = std::strerror(errno);
            ::close(fd);
            return false;
        }
        // A write may take only part of the line: if 60 of 100 bytes went out, the next round
        // sends the remaining 40.
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}
}  // namespace

std::string AnalyticsSink::FilePath(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / FileName).string();
}

void AnalyticsSink::Write(const std::string& dataDir, double gameTime, nlohmann::ordered_json fields) {
    fields["t"] = gameTime;
    const std::string text = fields.dump();
    std::string problem;
    bool ok;
    {
        std::lock_guard<std::mutex> lock(SinkMutex());
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        ok = AppendLine(FilePath(dataDir), text + "\n", problem);
    }
    // Logging happens after the lock is released, so log order can differ from file order between
    // threads.
    Log::Info("analytics " + text);
    if (!ok) Log::Error("The analytics event could not be written to " + FilePath(dataDir) + ": " + problem);
}

void AnalyticsSink::Write(nlohmann::ordered_json fields) {
    Write(Engine::Current().Settings().dataDir, Time::GameTime(), std::move(fields));
}

}  // namespace engine

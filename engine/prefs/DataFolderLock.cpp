#include "engine/prefs/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/prefs/DataFile.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace engine {

namespace fs = std::filesystem;

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Take(const std::string& dataDir) {
    Release();
    problem.clear();
#if defined(__EMSCRIPTEN__)
    (void)dataDir;
    return Result::Taken;
#else
    std::error_code ec;
    if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec)) {
        problem = "the data folder " + dataDir + " is a file, not a folder";
        return Result::Unavailable;
    }
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        problem = "the data folder " + dataDir + " cannot be made (" +
                  (ec ? ec.message() : std::string("something else has that name")) + ")";
        return Result::Unavailable;
    }
    const std::string path = (fs::path(dataDir) / FileName).string();
    std::string why;
    fd = datafile::OpenForWriting(path, 0, why);
    if (fd < 0) {
        problem = "the data folder " + dataDir + " cannot be written (" + path + ": " + why + ")";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        fd = -1;
        if (err == EWOULDBLOCK) return Result::HeldByOther;
        // A file system without locks: the folder still saves, only unguarded.
        problem = "the data folder " + dataDir + " cannot be locked (" + std::strerror(err) +
                  "), so nothing stops a second game from using it";
        return Result::Taken;
    }
    return Result::Taken;
#endif
}

void DataFolderLock::Release() {
#if !defined(__EMSCRIPTEN__)
    if (fd >= 0) ::close(fd);  // closing drops the lock
#endif
    fd = -1;
}

}  // namespace engine

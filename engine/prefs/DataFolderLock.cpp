/*
 * Takes and gives up the lock on a data folder. Take makes the folder, opens the lock file in it
 * and asks the platform to hold it; `fd` stays at 0 or above only while the lock is held, and
 * Release relies on that.
 */
#include "engine/prefs/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/FolderLock.h"
#include "engine/prefs/DataFile.h"

namespace engine {

namespace fs = std::filesystem;

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Take(const std::string& dataDir) {
    // An object holds one folder at most, so taking another lets go of the first.
    Release();
    problem.clear();
    std::error_code ec;
    if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec)) {
        problem = "the data folder " + dataDir + " is a file, not a folder";
        return Result::Unavailable;
    }
    // An existing folder is no error here, only one that cannot be made.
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
    switch (platform::HoldFolder(fd, dataDir, why)) {
        case platform::FolderLockOutcome::Held:
            // Remembered because Release has to name the folder it lets go.
            folder = dataDir;
            return Result::Taken;
        case platform::FolderLockOutcome::Busy:
            // The name is left empty because this object never held the folder.
            platform::LetGoOfFolder(fd, std::string());
            fd = -1;
            return Result::HeldByOther;
        case platform::FolderLockOutcome::Unsupported: break;
    }
    // The folder still saves, only unguarded.
    platform::LetGoOfFolder(fd, std::string());
    fd = -1;
    // Taken with a problem set means unguarded, so callers should look at Problem() even on
    // success.
    problem = "the data folder " + dataDir + " cannot be locked (" + why +
              "), so nothing stops a second game from using it";
    return Result::Taken;
}

void DataFolderLock::Release() {
    if (fd >= 0) platform::LetGoOfFolder(fd, folder);
    fd = -1;
    folder.clear();
}

}  // namespace engine

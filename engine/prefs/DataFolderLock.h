#pragma once
// One game at a time per data folder: two games on one store would each
// write their own progress over the other's. The lock file is
// "<data>/clawcrane.lock"; how it is held is the platform's (engine/platform/
// FolderLock.h): on the desktop the kernel drops it with the process, so a
// game that was killed never leaves a stale lock behind.
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Taken,        // this game holds the folder (`Problem()` set where locks are not supported)
        HeldByOther,  // another running game holds it
        Unavailable,  // the folder cannot be made or written: `Problem()` says why
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Makes the folder when missing, then takes the lock without waiting.
    Result Take(const std::string& dataDir);
    void Release();
    const std::string& Problem() const { return problem; }

    static constexpr const char* FileName = "clawcrane.lock";

private:
    int fd = -1;
    std::string folder;
    std::string problem;
};

}  // namespace engine

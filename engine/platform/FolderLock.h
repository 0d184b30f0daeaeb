#pragma once
// The platform's side of holding the data folder for one game. On the
// desktop: an advisory lock (flock) on the open lock file, dropped by the
// kernel with the process, so a killed game never leaves a stale lock. Under
// node (the web build as a program): node has no such lock, so the folder
// holds "clawcrane.node.lock" with the holder's process id, made at once or
// not at all, and taken over only when that process is gone. In a browser
// page: the page holds the game's Web Lock before the game starts, so the
// folder is always held here.
#include <string>

namespace engine::platform {

enum class FolderLockOutcome {
    Held,         // this game holds the folder
    Busy,         // another running game holds it
    Unsupported,  // no lock can be taken there: `why` says why; the game goes on unguarded
};

// Takes the hold without waiting. `fd` is the lock file, open for writing.
FolderLockOutcome HoldFolder(int fd, const std::string& dataDir, std::string& why);
// Lets go of it and closes `fd`.
void LetGoOfFolder(int fd, const std::string& dataDir);

}  // namespace engine::platform

/*
 * Claims a data folder for one running game by one of two mechanisms, picked at compile time.
 * Under node the claim is a file naming the holder's process id, recorded in a table on Module so
 * that letting go, or process exit, removes only what this process made. Elsewhere it is flock on
 * the caller's descriptor, and closing that descriptor ends it.
 */
#include "engine/platform/FolderLock.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <sys/file.h>
#endif

namespace engine::platform {

#ifdef __EMSCRIPTEN__
namespace {
// 0 held (or a page, which holds its Web Lock), 1 busy, 2 unsupported.
EM_JS(int, claw_node_hold_folder, (const char* dir), {
    if (typeof process !== 'object' || !process.versions || !process.versions.node) return 0;
    var fs = require('fs');
    var path = require('path');
    var lock = path.join(UTF8ToString(dir), 'clawcrane.node.lock');
    var mine = String(process.pid);
    var alive = function (pid) {
        // An id that parsed to NaN fails this test too, so a lock with unreadable contents counts
        // as stale.
        if (!(pid > 0)) return false;
        // Signal 0 sends nothing and only tests that the process exists; EPERM means it does, but
        // belongs to another user.
        try { process.kill(pid, 0); return true; } catch (e) { return e.code === 'EPERM'; }
    };
    for (var tries = 0; tries < 3; tries++) {
        // Written aside, then linked under the lock's name: it appears whole, or not at all.
        var aside = lock + '.' + mine;
        try {
            fs.writeFileSync(aside, mine);
            // linkSync throws EEXIST when the lock is already there, which makes it the atomic
            // test. The aside name goes either way; the lock survives as the second link to the
            // same file.
            try { fs.linkSync(aside, lock); } finally { fs.unlinkSync(aside); }
            var held = Module['clawFolderLocks'] = Module['clawFolderLocks'] || {};
            held[lock] = true;
            if (!Module['clawFolderLocksOnExit']) {
                Module['clawFolderLocksOnExit'] = true;
                // Registered once for all folders: the handler walks the same table that later
                // holds add to and releases delete from.
                process.on('exit', function () {
                    for (var name in held) {
                        try { if (fs.readFileSync(name, 'utf8') === mine) fs.unlinkSync(name); } catch (e) { }
                    }
                });
            }
            return 0;
        } catch (e) {
            if (e.code !== 'EEXIST') return 2;
        }
        var holder = NaN;
        // A failed read usually means the holder let go in between, so the next try links again.
        // After three tries the answer is busy.
        try { holder = parseInt(fs.readFileSync(lock, 'utf8'), 10); } catch (e) { continue; }
        // This process's own lock counts as another game's (one hold per folder, as flock's).
        if (holder === process.pid || alive(holder)) return 1;
        // Its game is gone: the lock is stale.
        try { fs.unlinkSync(lock); } catch (e) { }
    }
    return 1;
});

EM_JS(void, claw_node_let_go_of_folder, (const char* dir), {
    var held = Module['clawFolderLocks'];
    if (!held) return;
    var fs = require('fs');
    var lock = require('path').join(UTF8ToString(dir), 'clawcrane.node.lock');
    if (!held[lock]) return;
    delete held[lock];
    try { if (fs.readFileSync(lock, 'utf8') === String(process.pid)) fs.unlinkSync(lock); } catch (e) { }
});
}  // namespace

FolderLockOutcome HoldFolder(int, const std::string& dataDir, std::string& why) {
    switch (claw_node_hold_folder(dataDir.c_str())) {
        case 0: return FolderLockOutcome::Held;
        case 1: return FolderLockOutcome::Busy;
        default: why = "its lock file cannot be made"; return FolderLockOutcome::Unsupported;
    }
}

void LetGoOfFolder(int fd, const std::string& dataDir) {
    if (!dataDir.empty()) claw_node_let_go_of_folder(dataDir.c_str());
    if (fd >= 0) ::close(fd);
}
#else
// LOCK_NB makes flock return at once, with EWOULDBLOCK when another open of the file has the lock.
// Any other error is reported as unsupported, with its text in `why`.
FolderLockOutcome HoldFolder(int fd, const std::string&, std::string& why) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLockOutcome::Held;
    if (errno == EWOULDBLOCK) return FolderLockOutcome::Busy;
    why = std::strerror(errno);  // a file system without locks
    return FolderLockOutcome::Unsupported;
}

void LetGoOfFolder(int fd, const std::string&) {
    if (fd >= 0) ::close(fd);  // closing drops the lock
}
#endif

}  // namespace engine::platform

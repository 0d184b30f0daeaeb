/*
 * Opens data files and checks what was opened before using it. Both functions open without
 * blocking, then ask fstat about the descriptor rather than the path, so the thing checked is the
 * very thing read or written. On failure the descriptor is closed and `why` tells the reason,
 * except for a missing file, which is an ordinary outcome.
 */
#include "engine/prefs/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::datafile {

namespace {
std::string KindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe, not a file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}
}  // namespace

ReadOutcome ReadWholeFile(const std::string& path, std::string& text, std::string& why, size_t maxBytes) {
    text.clear();
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // No file, or no folder to hold one (the folder's own fault is told by whoever makes it).
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        why = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindOf(st);
        ::close(fd);
        return ReadOutcome::NotAFile;
    }
    // Shared by the check before reading and the one during it; it closes the descriptor and
    // leaves no partial text behind.
    auto tooLarge = [&](unsigned long long size) {
        why = "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
              " a data file may";
        ::close(fd);
        text.clear();
        return ReadOutcome::TooLarge;
    };
    // The limit itself is allowed: by default 16777216 bytes are read and 16777217 are refused.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge(static_cast<unsigned long long>(st.st_size));
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // An interrupted read has lost nothing, so it is simply tried again.
            if (errno == EINTR || errno == EAGAIN) continue;
            why = std::strerror(errno);
            ::close(fd);
            text.clear();
            return ReadOutcome::Unreadable;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // It may grow while being read.
        if (text.size() > maxBytes) return tooLarge(text.size());
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// The caller owns the returned descriptor and has to close it.
int OpenForWriting(const std::string& path, int flags, std::string& why) {
    // O_TRUNC waits until the file is known to be a regular one.
    const bool truncate = (flags & O_TRUNC) != 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (flags & ~O_TRUNC),
                    0644);
    if (fd < 0) {
        // O_NOFOLLOW reports a link in the last part of the path as ELOOP; links among the folders
        // above it are still followed.
        if (errno == ELOOP) why = "it is a symbolic link, which is never written through";
        else if (errno == ENXIO) why = "it is a pipe, not a file";
        else if (errno == EISDIR) why = "it is a folder, not a file";
        else why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // A pipe that already has a reader opens without ENXIO, and is caught here.
    if (!S_ISREG(st.st_mode)) {
        why = KindOf(st);
        ::close(fd);
        return -1;
    }
    // Emptied only now, after the check, so a refused target keeps its contents.
    if (truncate && ::ftruncate(fd, 0) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed just for the open; later writes should wait as usual.
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

}  // namespace engine::datafile

#pragma once
// Files of the data folder, opened so that nothing placed there can hang or
// redirect the game: only regular files are read or written, every open is
// non-blocking (a pipe or a device under a data file's name is refused at
// once instead of waiting for a writer), a file is read only up to a limit,
// and nothing is ever written through a symbolic link.
#include <cstddef>
#include <string>

namespace engine::datafile {

// No file of the data folder is anywhere near this; a larger one is not ours.
constexpr size_t kMaxReadBytes = 16u << 20;

enum class ReadOutcome {
    Missing,     // no such file (nor a folder to hold it)
    Read,        // `text` holds the whole file
    NotAFile,    // a folder, a pipe or a device stands under the name: `why` says which
    TooLarge,    // a regular file over the limit: `why` gives its size
    Unreadable,  // it exists and cannot be read (permissions, I/O): `why` says why
};

// Reads a regular file whole. A link to a regular file is followed.
ReadOutcome ReadWholeFile(const std::string& path, std::string& text, std::string& why,
                          size_t maxBytes = kMaxReadBytes);

// Opens a regular file for writing, creating it when missing (0644), with
// `flags` added (O_TRUNC, O_APPEND). Refuses a symbolic link, a pipe, a device
// or a folder under the name. The descriptor blocks as usual once open.
// Returns -1 with `why` set when it cannot.
int OpenForWriting(const std::string& path, int flags, std::string& why);

}  // namespace engine::datafile

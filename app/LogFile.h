#pragma once
// Every log line of a run, information lines too, in clawcrane.log in the
// data folder (replaced at each start): the terminal shows only warnings and
// errors unless --verbose is given, so this is where the rest can be read.
#include <cstdio>
#include <string>

namespace app {

class LogFile {
public:
    // Opens DIR/clawcrane.log; a folder that cannot be written, or anything but a
    // regular file under that name (a link, a pipe), leaves it closed.
    explicit LogFile(const std::string& dataDir);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    const std::string& Path() const { return path; }
    bool IsOpen() const { return file != nullptr; }

    static constexpr const char* FileName = "clawcrane.log";

private:
    std::string path;
    std::FILE* file = nullptr;
    int listener = -1;
};

}  // namespace app

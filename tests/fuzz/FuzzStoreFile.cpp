// The whole store file on any bytes, read as the game reads it at start-up:
// the key-value store, then the save document under "Data". Whatever the
// file holds, nothing crashes; when the store saves, a second read of the
// saved file gives the same "Data" and reports nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JsonMutator.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SaveDocumentJson.h"

namespace fs = std::filesystem;

namespace {
const std::vector<std::string> kNames = {"Data", "Data.corrupt", "Data.2.corrupt", "AH_GA_Level", "Game", "Level",
                                         "Coins", "Settings", "SoundEnabled", "TutorialData", "Passed", "Value"};

const fs::path& Folder() {
    // A memory-backed folder where there is one: the store flushes every write to disk.
    static const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("clawcrane-fuzz-store-" + std::to_string(::getpid()));
    return dir;
}
}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::Mutate(data, size, maxSize, seed, kNames);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Log::SetPrintEnabled(false);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    std::ofstream(Folder() / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(bytes),
                                                                    static_cast<std::streamsize>(size));
    std::string data;
    bool saved = false;
    {
        engine::PrefsStore store(Folder().string());
        data = store.GetString("Data");
        SaveLoadData doc;
        std::vector<std::string> problems;
        SaveDocumentJson::Read(data, doc, problems);
        store.SetInt("FuzzProbe", 1);
        saved = store.Save();
        if (saved != store.SaveProblem().empty()) std::abort();
    }
    if (saved) {
        engine::LogCapture log;
        engine::PrefsStore again(Folder().string());
        if (again.GetString("Data") != data || again.GetInt("FuzzProbe") != 1 || log.Count(engine::LogLevel::Error) != 0)
            std::abort();
    }
    return 0;
}

// Writing the save document (serialise, then the store's atomic replace) and
// reading the shipped level table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/SaveDocumentJson.h"
#include "game/level/TextFileRead.h"

namespace {

// The process id in the name keeps two benchmark runs at the same time from writing to, or
// removing, each other's folder.
std::filesystem::path BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("clawcrane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SerialiseSaveDocument(benchmark::State& state) {
    SaveLoadData data;
    data.Game.Level.SetValue(7);
    for (int i = 0; i < 5; ++i) data.TutorialData.Passed.InPlace().push_back(i);
    // The document is filled once outside the loop, so only Write is timed; DoNotOptimize keeps
    // its unused result from being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(SaveDocumentJson::Write(data));
}
BENCHMARK(BM_SerialiseSaveDocument);

void BM_WriteSaveDocument(benchmark::State& state) {
    const auto dir = BenchDir();
    engine::PrefsStore store(dir.string());
    SaveLoadData data;
    int coins = 0;
    for (auto _ : state) {
        // The coins go 1, 2, 3 and so on, so no pass saves the same document as the one before.
        // Serialising it is part of the timed work.
        data.Game.Coins.SetValue(++coins);
        store.SetString("Data", SaveDocumentJson::Write(data));
        if (!store.Save()) state.SkipWithError("the store could not be written");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteSaveDocument)->Unit(benchmark::kMicrosecond);

void BM_ReadShippedLevelTable(benchmark::State& state) {
    const std::string path = std::string(CLAW_SOURCE_DIR) + "/assets/Resources/Levels/LevelTable.csv";
    for (auto _ : state) {
        // Opened and read again in each pass, so the figure covers file reading as well as
        // parsing.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto table = TextFileRead::ParseTable(ss.str(), 1, 10, error);
        // A file that cannot be opened only leaves the text empty, so the check for ten entries is
        // what reports a bad read.
        if (table.size() != 10) state.SkipWithError("the shipped table did not read");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadShippedLevelTable)->Unit(benchmark::kMicrosecond);

}  // namespace

// Start-up costs before the first frame: reading the shipped content files,
// and the whole check of the shipped content followed by loading the main scene.
// The budget itself is counted in instructions of the program:
//   valgrind --tool=callgrind ./build/clawcrane --headless --frames 0 --data-dir "$(mktemp -d)"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::string ShippedText(const std::string& relative) {
    std::ifstream in(std::string(CLAW_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game's reader (the quick one for sound text) against the library's own
// parser on the largest shipped file, a level template.
void BM_ParseShippedLevel(benchmark::State& state) {
    const std::string text = ShippedText("Resources/Levels/CandyPit.json");
    for (auto _ : state) {
        nlohmann::json doc;
        JsonTextError error;
        if (!ParseJsonText(text, doc, error)) state.SkipWithError(error.what.c_str());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseShippedLevel)->Unit(benchmark::kMillisecond);

void BM_ParseShippedLevelLibrary(benchmark::State& state) {
    const std::string text = ShippedText("Resources/Levels/CandyPit.json");
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseShippedLevelLibrary)->Unit(benchmark::kMillisecond);

// What a start does with the content: every scene and template checked, then
// the main scene built. A fresh engine each time, so nothing is cached.
void BM_CheckAndLoadShippedContent(benchmark::State& state) {
    Log::SetPrintEnabled(false);
    EngineSettings s;
    s.seed = 1;
    s.headless = true;
    s.assetsDir = std::string(CLAW_SOURCE_DIR) + "/assets";
    s.dataDir = (std::filesystem::temp_directory_path() / ("clawcrane-startup-bench-" + std::to_string(::getpid()))).string();
    for (auto _ : state) {
        Engine eng(s);
        const auto problems = app::CheckAllContent();
        if (!problems.empty()) state.SkipWithError(problems.front().Message().c_str());
        const auto errors = SceneManager::LoadSceneNow(0);
        if (!errors.empty()) state.SkipWithError(errors.front().Message().c_str());
    }
    std::filesystem::remove_all(s.dataDir);
}
BENCHMARK(BM_CheckAndLoadShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace

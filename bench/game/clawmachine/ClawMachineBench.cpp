// The claw machine's cabinet, headless: loading the scene, and frames while
// the bot plays (gantry, drop cycle, the prize heap and the grip in physics).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/clawmachine/Autoplay_ClawMachine.h"

namespace {

engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.headless = true;
    s.seed = 7;
    s.assetsDir = std::string(CLAW_SOURCE_DIR) + "/assets";
    s.dataDir = (std::filesystem::temp_directory_path() / ("clawcrane-bench-machine-" + std::to_string(::getpid()))).string();
    return s;
}

int MachineIndex() {
    auto& list = engine::Engine::Current().System<engine::ContentSystem>().BuildScenes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].find("ClawMachine") != std::string::npos) return static_cast<int>(i);
    return -1;
}

void BM_LoadClawMachineScene(benchmark::State& state) {
    engine::Log::SetPrintEnabled(false);
    engine::Engine eng(Settings());
    const int index = MachineIndex();
    for (auto _ : state) {
        if (!engine::SceneManager::LoadSceneNow(index).empty()) state.SkipWithError("the machine scene did not load");
        eng.Frame();
    }
}
BENCHMARK(BM_LoadClawMachineScene)->Unit(benchmark::kMillisecond);

// One frame of play at 60 Hz, averaged over the bot's plays.
void BM_ClawMachineFrameWhileBotPlays(benchmark::State& state) {
    engine::Log::SetPrintEnabled(false);
    engine::Engine eng(Settings());
    if (!engine::SceneManager::LoadSceneNow(MachineIndex()).empty()) state.SkipWithError("the machine scene did not load");
    clawmachine::Autoplay_ClawMachine::AttachIfMachine(1000);
    auto* bot = eng.FindObjectOfType<clawmachine::Autoplay_ClawMachine>();
    bot->printLines = false;
    bot->quitWhenDone = false;
    for (auto _ : state) eng.Frame();
}
BENCHMARK(BM_ClawMachineFrameWhileBotPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frame-loop costs: a busy frame, one routine resume, and loading a big scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Does next to no work, so a frame's cost is that of reaching the components. With one fixed step
// and one update a frame, the halving keeps value bounded however long the benchmark runs.
class BenchTicker : public Component {
public:
    float value = 0;
    void FixedUpdate() override { value += 1.0f; }
    void Update() override { value *= 0.5f; }
};

// Never finishes, so the number of live routines stays the same for the whole timing. It holds a
// plain pointer and must not be resumed once the ticker is gone.
Routine Spin(BenchTicker* self) {
    for (;;) {
        self->value += 1.0f;
        co_await NextFrame{};
    }
}

// Four levels deep, so the active-in-hierarchy walk costs what it does in a real scene.
void BuildBusyScene(int components, int routines) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform);
    GameObject* leaf = GameObject::Create("Leaf", mid->transform);
    for (int i = 0; i < components; ++i) {
        GameObject* go = GameObject::Create("Ticker" + std::to_string(i), leaf->transform);
        auto* t = go->AddComponent<BenchTicker>();
        // The first tickers get one routine each: with 1000 components and 200 routines, Ticker0
        // to Ticker199 have one and the rest have none.
        if (i < routines) t->StartCoroutine(Spin(t));
    }
}

// Also turns log printing off as a side effect, which is not part of the returned settings and is
// not undone here.
EngineSettings QuietSettings() {
    Log::SetPrintEnabled(false);
    EngineSettings s;
    s.seed = 1;
    s.dataDir = (std::filesystem::temp_directory_path() / "clawcrane-bench-data").string();
    return s;
}

void BM_FrameThousandComponents(benchmark::State& state) {
    Engine engine(QuietSettings());
    BuildBusyScene(1000, 200);
    engine.Frame(0.02);  // everything starts
    for (auto _ : state) engine.Frame(0.02);  // one fixed step per frame
    state.SetLabel("1000 components (frame + physics tick), 200 routines");
}
BENCHMARK(BM_FrameThousandComponents)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    Engine engine(QuietSettings());
    BuildBusyScene(1, 1);
    engine.Frame(0.02);
    RoutineScheduler& routines = engine.Routines();
    // Spin waits for the next frame and Frame is not called in the timed loop, so the frame number
    // is moved by hand before each ResumeDue.
    long long frame = engine.GetTime().frameCount;
    for (auto _ : state) {
        // Only the routine phase, so the figure is one resume and its bookkeeping.
        engine.GetTime().frameCount = ++frame;
        routines.ResumeDue();
    }
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kNanosecond);

// Writes an assets folder whose build list holds a single scene, so that scene has index 0. The
// caller removes the folder.
std::filesystem::path WriteBigScene(int objects) {
    auto dir = std::filesystem::temp_directory_path() / "clawcrane-bench-assets";
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before an engine reads it.
    std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/Big.scene.json"]})";
    nlohmann::json doc;
    doc["objects"] = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        nlohmann::json o;
        o["name"] = "Object" + std::to_string(i);
        o["position"] = {i * 0.1, 0, 1};
        // Turns repeat after 360 objects while positions go on: object 370 is at x = 37 with a
        // rotation of 10.
        o["rotation"] = {0, i % 360, 0};
        // The two pairs form one object, and array() makes the value a list holding that one
        // component.
        o["components"] = nlohmann::json::array({{{"type", "SceneHeartbeat"}, {"message", "bench"}}});
        doc["objects"].push_back(o);
    }
    std::ofstream(dir / "scenes" / "Big.scene.json") << doc.dump();
    return dir;
}

void BM_LoadScene500Objects(benchmark::State& state) {
    const auto assets = WriteBigScene(500);
    EngineSettings s = QuietSettings();
    s.assetsDir = assets.string();
    {
        // The inner scope destroys the engine before its assets folder is removed.
        Engine engine(s);
        for (auto _ : state) {
            // Only the load is timed; the previous copy goes and a frame runs outside the clock.
            state.PauseTiming();
            while (engine.SceneCount() > 0) engine.UnloadScene(engine.GetSceneAt(0));
            engine.Frame(0.02);
            state.ResumeTiming();
            // The loop above has already unloaded every scene, so Single finds no old one to drop
            // while the clock runs.
            auto errors = SceneManager::LoadSceneNow(0, LoadSceneMode::Single);
            if (!errors.empty()) state.SkipWithError(errors.front().Message().c_str());
        }
    }
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_LoadScene500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

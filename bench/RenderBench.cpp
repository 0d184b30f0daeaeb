// Frame time drawn through the window and GL path at 720x1280 (under a
// virtual X server this is the software rasteriser): the shipped level at rest
// and with the autoplay bot playing it (the claw steered over a resting pit,
// catches), the shipped level once every toy of its pit sleeps, and a busier
// scene of lit, shadowed, outlined toys with a HUD. Each iteration is one
// whole engine frame, finished on the GPU. Counters: median, 95th percentile
// and mean milliseconds over the run, the same for the engine's frame alone
// (own_: the frame's code and its GL calls, without waiting for the GPU), and
// draw calls per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "app/ContentCheck.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/GraphicsSession.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoplayBot.h"

namespace {

using namespace engine;

// The fixed seed makes runs repeat the same random choices. The process id in the data folder name
// keeps two benches running side by side from writing to, or deleting, each other's files.
EngineSettings BenchSettings() {
    EngineSettings s;
    s.seed = 12345;
    s.headless = false;
    s.assetsDir = std::string(CLAW_SOURCE_DIR) + "/assets";
    s.dataDir = (std::filesystem::temp_directory_path() / ("clawcrane-render-bench-" + std::to_string(::getpid()))).string();
    return s;
}

// Builds the scene in code alone, with no content files, so changes to the shipped level leave its
// load unchanged.
void BuildToyScene() {
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform->SetPosition({0, 6, -8});
    // From (0, 6, -8) along (0, -5, 8) the view line passes through (0, 1, 0), the middle of the
    // toys, which keeps the whole heap ahead of the camera.
    cam->transform->SetRotation(glm::quatLookAtLH(glm::normalize(Vector3(0, -5, 8)), Vector3(0, 1, 0)));
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform->SetRotation(glm::quatLookAtLH(glm::normalize(Vector3(0.5f, -1, 0.4f)), Vector3(0, 1, 0)));
    sun->AddComponent<Light>();
    auto* floor = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
    floor->shape = MeshShape::Plane;
    floor->size = {12, 1, 12};
    const MeshShape shapes[] = {MeshShape::Sphere, MeshShape::Box, MeshShape::Capsule, MeshShape::Cylinder,
                                MeshShape::Torus, MeshShape::Cone};
    for (int i = 0; i < 60; ++i) {
        GameObject* toy = GameObject::Create("Toy");
        // Toys fill a grid of 8 columns by 3 rows, and every 24 toys start a new layer 0.3 higher.
        // Toy 59 lands in column 3, row 1, layer 2, which is (-0.5, 1.1, 0).
        toy->transform->SetPosition({static_cast<float>(i % 8) - 3.5f, 0.5f + 0.3f * static_cast<float>(i / 24),
                                     static_cast<float>((i / 8) % 3) - 1.0f});
        auto* m = toy->AddComponent<MeshRenderer>();
        m->shape = shapes[i % 6];
        m->radius = 0.35f;
        m->size = Vector3(0.6f);
        // Shape, red and blue repeat every 6, 7 and 5 toys. These share no factor, so a
        // combination comes back only after 210 toys and no two of the 60 match in both shape and
        // colour.
        m->material.baseColor = Color(0.3f + 0.1f * static_cast<float>(i % 7), 0.5f, 0.9f - 0.1f * static_cast<float>(i % 5));
        if (i % 10 == 0) toy->AddComponent<Outline>();
    }
    auto* glass = GameObject::Create("Glass")->AddComponent<MeshRenderer>();
    glass->size = {8, 4, 4};
    glass->transform->SetPosition({0, 2, 0});
    // Drawn as transparent, the pane has to be blended over the toys behind it instead of hiding
    // them.
    glass->material.transparent = true;
    glass->material.alpha = 0.15f;
    GameObject* canvas = GameObject::Create("HUD");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 6; ++i) {
        GameObject* card = GameObject::Create("Card", canvas->transform);
        auto* rt = card->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
        // Card positions run from -275 to 275 in steps of 110, centred on the anchor. At 100 wide,
        // neighbours keep a gap of 10.
        rt->anchoredPosition = {static_cast<float>(i - 3) * 110.0f + 55.0f, -120};
        rt->sizeDelta = {100, 100};
        card->AddComponent<engine::Image>()->cornerRadius = 16;
        GameObject* label = GameObject::Create("Count", card->transform);
        label->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        auto* t = label->AddComponent<Text>();
        t->text = "x" + std::to_string(i + 1);
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color(0.2f, 0.2f, 0.3f);
    }
}

enum class Scene { ShippedLevel, ShippedLevelPlayed, SettledLevel, Toys };

// Runs the level undrawn (no GL session yet) until every body of its pit
// sleeps, so the drawn frames that follow are those of an idle player.
bool SettleUndrawn(Engine& eng) {
    constexpr double kMinSeconds = 3.0, kMaxSeconds = 30.0;
    auto awake = [&] {
        int n = 0;
        for (Rigidbody* rb : eng.FindObjectsOfType<Rigidbody>()) n += !rb->IsKinematic() && !rb->IsSleeping() ? 1 : 0;
        return n;
    };
    double t = 0;
    for (; t < kMinSeconds || (awake() > 0 && t < kMaxSeconds); t += eng.Settings().headlessStep) eng.Frame();
    return awake() == 0;
}

// One measured frame, alone in a function so that a profiler can count it
// (bench/frame-instructions.sh: valgrind --toggle-collect='*DrawnFrame*').
[[gnu::noinline]] void DrawnFrame(Engine& eng, std::chrono::steady_clock::time_point& frameDone) {
    eng.Frame();
    frameDone = std::chrono::steady_clock::now();
    glFinish();
}

void RunFrames(benchmark::State& state, Scene scene) {
    Log::SetPrintEnabled(false);
    Engine eng(BenchSettings());
    render::GraphicsSession graphics;
    render::GraphicsOptions o;
    o.offscreen = true;
    std::string error;
    if (scene == Scene::SettledLevel) {
        eng.System<PrefsStore>();
        if (!app::CheckAllContent().empty() || !SceneManager::LoadSceneNow(0).empty()) {
            state.SkipWithError("the shipped content does not load");
            return;
        }
        if (!SettleUndrawn(eng)) {
            state.SkipWithError("the pit does not come to rest");
            return;
        }
    }
    if (!graphics.Open(o, error)) {
        state.SkipWithError(("cannot draw here: " + error).c_str());
        return;
    }
    if (scene == Scene::ShippedLevel || scene == Scene::ShippedLevelPlayed) {
        eng.System<PrefsStore>();
        if (!app::CheckAllContent().empty() || !SceneManager::LoadSceneNow(0).empty()) {
            state.SkipWithError("the shipped content does not load");
            return;
        }
        if (scene == Scene::ShippedLevelPlayed) {
            auto* bot = GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
            bot->quitWhenDone = false;
            bot->output = [](const std::string&) {};
        }
    } else if (scene == Scene::Toys) {
        BuildToyScene();
    }
    eng.RunFrames(30);  // level loading and first uploads out of the way
    glFinish();
    std::vector<double> ms;
    std::vector<double> own;  // the engine's frame alone, before the GPU is waited for
    long long drawCalls = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point t1;
        DrawnFrame(eng, t1);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        own.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        drawCalls += graphics.GetRenderer()->LastFrame().drawCalls;
    }
    auto record = [&state](std::vector<double>& v, const std::string& prefix) {
        double sum = 0;
        for (double x : v) sum += x;
        std::sort(v.begin(), v.end());
        state.counters[prefix + "median_ms"] = v[v.size() / 2];
        state.counters[prefix + "p95_ms"] = v[std::min(v.size() - 1, v.size() * 95 / 100)];
        state.counters[prefix + "mean_ms"] = sum / static_cast<double>(v.size());
    };
    record(ms, "");
    record(own, "own_");
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / static_cast<double>(ms.size());
    graphics.Close();
    std::filesystem::remove_all(eng.Settings().dataDir);
}

void BM_FrameShippedLevel(benchmark::State& state) { RunFrames(state, Scene::ShippedLevel); }
void BM_FrameBotPlaysLevel(benchmark::State& state) { RunFrames(state, Scene::ShippedLevelPlayed); }
void BM_FrameSettledLevel(benchmark::State& state) { RunFrames(state, Scene::SettledLevel); }
void BM_FrameToyScene(benchmark::State& state) { RunFrames(state, Scene::Toys); }

BENCHMARK(BM_FrameShippedLevel)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBotPlaysLevel)->Iterations(1500)->Unit(benchmark::kMillisecond);
// Few frames: bench/frame-instructions.sh runs this one under callgrind.
BENCHMARK(BM_FrameSettledLevel)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameToyScene)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

// Cost of routing the pointer over a HUD-sized UI: every frame the pointer
// moves, is hit-tested against every element and held as a drag.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Both anchors sit on one point of the parent, so the element does not stretch with it and
// sizeDelta is its full size.
RectTransform* Element(Transform* parent, Vector2 anchor, Vector2 size, Vector2 pos) {
    auto* go = GameObject::Create("E", parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
}

void BM_PointerOverHud(benchmark::State& state) {
    const int panels = static_cast<int>(state.range(0));
    EngineSettings settings;
    settings.dataDir = (std::filesystem::temp_directory_path() / "clawcrane-bench-ui").string();
    Engine engine(settings);
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<RectTransform>();
    canvasObj->AddComponent<Canvas>();
    // Each panel: a background, a button with a label and an icon, as the HUD's widgets are.
    for (int i = 0; i < panels; ++i) {
        // Panels fill three columns at x -220, 0 and 220, with rows 140 apart starting at y -280.
        // Panel 14 sits at (220, 280), and with 40 panels the last row reaches y 1540.
        RectTransform* panel = Element(canvasObj->transform, {0.5f, 0.5f}, {200, 120}, {(i % 3 - 1) * 220.0f, (i / 3 - 2) * 140.0f});
        panel->gameObject->AddComponent<Image>();
        RectTransform* button = Element(panel->transform, {0.5f, 0.5f}, {160, 60}, {0, -20});
        button->gameObject->AddComponent<Image>();
        button->gameObject->AddComponent<Button>();
        Element(button->transform, {0.5f, 0.5f}, {140, 40}, {0, 0})->gameObject->AddComponent<Text>();
        Element(panel->transform, {0, 1}, {40, 40}, {30, -30})->gameObject->AddComponent<Image>();
    }
    Input::FeedMousePosition({360, 640});
    // The button is pressed once before the loop and not released, so every timed move happens
    // with the pointer held down.
    Input::FeedMouseButton(0, true);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f;
        // The pointer sweeps x from 60 to 660 and y from 140 to 1140. The different speeds trace a
        // looping curve across the panels that repeats after about 628 frames.
        Input::FeedMousePosition({360 + 300 * std::sin(t * 0.05f), 640 + 500 * std::cos(t * 0.03f)});
        engine.Frame();
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(settings.dataDir);
}
// Zero panels gives the cost of a frame with a bare canvas, to subtract from the others. Each
// panel adds four elements, so 40 panels make 160.
BENCHMARK(BM_PointerOverHud)->Arg(0)->Arg(5)->Arg(15)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frames per second with many tweens running: one moving coordinate each,
// plus a spinning sequence per ten objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

static void BM_TweensPerFrame(benchmark::State& state) {
    Engine eng(EngineSettings{});
    const int n = static_cast<int>(state.range(0));
    std::vector<Transform*> objects;
    for (int i = 0; i < n; ++i) {
        Transform* t = GameObject::Create("Tweened")->transform;
        // Endless loops keep each tween alive, so the load per frame stays constant however long
        // the measurement lasts.
        Tween::LocalMoveX(t, 1.0f + i, 2.0f).SetLoops(-1, LoopType::Yoyo);
        // Objects 0, 10, 20 and so on also get a sequence, so 100 objects carry 100 moves and 10
        // spins.
        if (i % 10 == 0)
            Sequence::Create().Append(Tween::LocalRotateBy(t, {0, 360, 0}, 1.0f).SetEase(Ease::Linear)).SetLoops(-1);
        objects.push_back(t);
    }
    for (auto _ : state) eng.Frame();
    // kIsRate divides the iteration count by the elapsed time, which turns it into frames per
    // second.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TweensPerFrame)->Arg(100)->Arg(1000);

// Frames per second of a busy effect: a looping emitter kept near its particle cap.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

static void BM_ParticleFrame(benchmark::State& state) {
    Engine eng(EngineSettings{});
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->maxParticles = static_cast<int>(state.range(0));
    ps->rateOverTime = static_cast<float>(state.range(0));
    ps->startLifetime = FloatRange(1.0f);
    ps->gravityModifier = 1;
    ps->shape = ParticleShape::Sphere;
    ps->Play();
    eng.RunFrames(90);  // fill up to the steady state
    for (auto _ : state) eng.Frame();
    state.counters["particles"] = ps->ParticleCount();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParticleFrame)->Arg(1000)->Arg(10000);

// Sound costs: one device callback's mix with a busy moment's voices (the
// motor loop and a few one-shots), and making the game's effects at start.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioBus.h"
#include "game/services/SoundSynth.h"

namespace {

void BM_MixOneCallback(benchmark::State& state) {
    const auto& fx = SoundSynth::Effects();
    engine::AudioBus bus;
    const int voices = static_cast<int>(state.range(0));
    std::vector<float> out(512);
    for (auto _ : state) {
        state.PauseTiming();
        bus.StopAll();
        bus.Advance(engine::AudioBus::kRampSamples + 1);
        bus.Play(fx.motor, 0.35f, true);
        for (int i = 1; i < voices; ++i) bus.Play(i % 2 ? fx.win : fx.toyCaught, 0.8f);
        state.ResumeTiming();
        bus.Mix(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    // 512 samples are 11.6 ms of sound: the callback must take a small share of that.
    state.counters["samples"] = benchmark::Counter(512.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneCallback)->Arg(1)->Arg(4)->Arg(8);

void BM_SynthesiseAllEffects(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = {SoundSynth::Motor(), SoundSynth::Grab(), SoundSynth::Drop(), SoundSynth::ToyCaught(),
                      SoundSynth::Win(), SoundSynth::Lose(), SoundSynth::Button()};
        benchmark::DoNotOptimize(clips.begin());
    }
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond);

}  // namespace

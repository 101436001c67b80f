// Per-block cost of the engine in silence that follows a loud signal, against
// the cost with noise. Subnormal numbers in the filters would make silence far
// slower; the two should stay within a factor of 1.5.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

namespace {

using orvel::StereoBuild;
constexpr int Block = 512;

// Every section working: both cuts at 48 dB/Oct, five bands on, shelves at both ends.
void Busy(orvel::ParamStore<StereoBuild::NumParams>& params) {
    for (int k = 0; k < orvel::ChannelBlockSize; ++k) params.store(k, 0.15f + 0.035f * float(k));
    for (int s = orvel::On1; s <= orvel::On5; ++s) params.store(orvel::SharedIndex<StereoBuild>(s), 1.0f);
    for (int s : {orvel::LowShelv, orvel::HighShelv, orvel::LowSlope, orvel::HighSlope})
        params.store(orvel::SharedIndex<StereoBuild>(s), 1.0f);
}

void Blocks(benchmark::State& state, bool silent) {
    orvel::ParamStore<StereoBuild::NumParams> params;
    Busy(params);
    orvel::Engine<StereoBuild> engine(params, 1);
    engine.setSampleRate(48000.0f);
    engine.resume();
    // 64 blocks of noise made beforehand, so that the timed loop only filters.
    constexpr int Bank = 64;
    std::vector<float> noise(size_t(Bank) * 2 * Block), zeros(2 * Block), out(2 * Block);
    uint32_t x = 1;
    for (float& v : noise) {
        x = x * 1664525u + 1013904223u;
        v = float(int32_t(x >> 8) - 0x800000) / float(0x800000);
    }
    float* outs[2] = {out.data(), out.data() + Block};
    auto play = [&](const float* base) {
        const float* ins[2] = {base, base + Block};
        engine.process(ins, outs, Block, false);
    };
    // One second of loud noise, then (for silence) ten seconds of zeros.
    for (int i = 0; i < 48000 / Block; ++i) play(noise.data() + size_t(i % Bank) * 2 * Block);
    if (silent)
        for (int i = 0; i < 480000 / Block; ++i) play(zeros.data());
    int i = 0;
    for (auto _ : state) {
        play(silent ? zeros.data() : noise.data() + size_t(i++ % Bank) * 2 * Block);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Block);
}

void BlockWithSignal(benchmark::State& state) { Blocks(state, false); }
void BlockInSilence(benchmark::State& state) { Blocks(state, true); }

BENCHMARK(BlockWithSignal);
BENCHMARK(BlockInSilence);

}  // namespace

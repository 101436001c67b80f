// ns per frame of the engine at 48 kHz, block 256, on its fastest path (and
// on the AVX2, SSE2 and reference paths for comparison): (a) every section working,
// steady; (b) the same with one band gain changed every block; (c) every
// section off; (d) the floor: 13 second-order sections as a plain double
// cascade, both channels in one SSE2 register, one sample at a time.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using namespace orvel;
// Frames per call to process. The same number sizes the buffers here and in Floor, and the
// ns_per_frame counters divide each iteration's time by it.
constexpr int Block = 256;

enum class Work { AllOn, GainEveryBlock, AllOff };

// Holds a parameter store, an engine reading it, and one block of fixed input per channel, built
// ready to run with every glide already finished.
template <class B>
struct Setup {
    // Declared before engine, so it is constructed first and the engine is handed a store that
    // already exists.
    ParamStore<B::NumParams> params;
    Engine<B> engine{params, 1};
    std::vector<float> in[2], out[2];
    const float* ins[2];
    float* outs[2];

    Setup(Work work, typename Engine<B>::Path path) {
        engine.usePath(path);
        const bool on = work != Work::AllOff;
        // Each channel block gets a rising ramp with a small offset per set: set 1, k 3 gives 0.2
        // + 0.09 + 0.01 = 0.30.
        for (int set = 0; set < B::ChannelSets; ++set)
            for (int k = 0; k < ChannelBlockSize; ++k)
                params.store(ChannelIndex<B>(set, k), 0.2f + 0.03f * float(k) + 0.01f * float(set));
        // Shared values are zeroed first, so the section switches and slopes stored next are the
        // only shared values that differ between the working and the off cases.
        for (int k = 0; k < SharedBlockSize; ++k) params.store(SharedIndex<B>(k), 0.0f);
        // Relies on On1 to On5 being consecutive enumerators.
        for (int k = On1; k <= On5; ++k) params.store(SharedIndex<B>(k), on ? 1.0f : 0.0f);
        params.store(SharedIndex<B>(LowSlope), on ? 1.0f : 0.0f);  // 48 dB/Oct or off
        params.store(SharedIndex<B>(HighSlope), on ? 1.0f : 0.0f);
        engine.setSampleRate(48000.0f);
        engine.resume();
        for (int c = 0; c < 2; ++c) {
            // A fixed pattern from -0.50 to 0.50 in steps of 0.01, with channel 1 offset by 11: on
            // channel 0, n 0 gives -0.50 and n 1 gives -0.13.
            for (int n = 0; n < Block; ++n) in[c].push_back(float((n * 37 + c * 11) % 101 - 50) * 0.01f);
            out[c].assign(Block, 0.0f);
            // The pointers are taken only after the buffers are filled, and the vectors are never
            // resized afterwards, so they stay valid for every run.
            ins[c] = in[c].data(), outs[c] = out[c].data();
        }
        // Let every glide end.
        for (int n = 0; n < 2 * engine.glideLength() / Block + 2; ++n) run();
    }
    // The same buffers every call; false is the flag APlugin::processReplacing passes.
    void run() { engine.process(ins, outs, Block, false); }
};

// Only the loop body is timed; building the Setup and letting its glides end happen before timing
// starts.
template <class B>
void EngineCase(benchmark::State& state, Work work, typename Engine<B>::Path path) {
    Setup<B> s(work, path);
    const int gain = ChannelIndex<B>(0, Gain3);
    int block = 0;
    for (auto _ : state) {
        // Alternates between 0.6 and 0.7 (block 1 stores 0.6, block 2 stores 0.7), so the first
        // set's third band gain changes on every block.
        if (work == Work::GainEveryBlock) s.params.store(gain, (++block & 1) ? 0.6f : 0.7f);
        s.run();
        benchmark::DoNotOptimize(s.out[0].data());
    }
    // Block frames per iteration, taken as a rate over elapsed time and then inverted, gives
    // seconds per frame: 5 µs per 256-frame iteration reads as about 19.5 ns.
    state.counters["ns_per_frame"] = benchmark::Counter(
        Block, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor: 13 direct-form-II sections, both channels in one register.
void Floor(benchmark::State& state) {
    constexpr int Sections = 13;
    // Each coefficient is broadcast to both lanes, so both channels run the same filter.
    struct alignas(16) Coeffs {
        __m128d b0, b1, b2, a1, a2;
    };
    Coeffs c[Sections];
    __m128d w1[Sections], w2[Sections];
    // With a2 at 0.96 the pole radius is sqrt(0.96), about 0.98.
    for (int k = 0; k < Sections; ++k) {
        // A stable resonator near 1 kHz at 48 kHz.
        c[k] = {_mm_set1_pd(0.02), _mm_set1_pd(0.0), _mm_set1_pd(-0.02), _mm_set1_pd(-1.95),
                _mm_set1_pd(0.96)};
        // The states start at zero and carry over from one iteration to the next.
        w1[k] = w2[k] = _mm_setzero_pd();
    }
    std::vector<float> in[2], out[2];
    for (int ch = 0; ch < 2; ++ch) {
        for (int n = 0; n < Block; ++n) in[ch].push_back(float((n * 37 + ch * 11) % 101 - 50) * 0.01f);
        out[ch].assign(Block, 0.0f);
    }
    for (auto _ : state) {
        for (int n = 0; n < Block; ++n) {
            // _mm_set_pd takes the high lane first, so channel 0 sits in the low lane and comes
            // back as y[0].
            __m128d x = _mm_set_pd(in[1][n], in[0][n]);
            for (int k = 0; k < Sections; ++k) {
                // Direct form II: w = x − a1·w1 − a2·w2, then y = b0·w + b1·w1 + b2·w2; the output
                // of section k becomes the input of section k+1.
                const __m128d w =
                    _mm_sub_pd(_mm_sub_pd(x, _mm_mul_pd(c[k].a1, w1[k])), _mm_mul_pd(c[k].a2, w2[k]));
                x = _mm_add_pd(_mm_add_pd(_mm_mul_pd(c[k].b0, w), _mm_mul_pd(c[k].b1, w1[k])),
                               _mm_mul_pd(c[k].b2, w2[k]));
                // The delay line shifts only after the output has used the old w1 and w2.
                w2[k] = w1[k];
                w1[k] = w;
            }
            double y[2];
            _mm_storeu_pd(y, x);
            out[0][n] = float(y[0]);
            out[1][n] = float(y[1]);
        }
        benchmark::DoNotOptimize(out[0].data());
    }
    state.counters["ns_per_frame"] = benchmark::Counter(
        Block, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class B>
void Register(const char* build) {
    const struct {
        const char* name;
        Work work;
    } cases[] = {
        {"a_all_on", Work::AllOn}, {"b_gain_every_block", Work::GainEveryBlock}, {"c_all_off", Work::AllOff}};
    using Path = typename Engine<B>::Path;
    const struct {
        const char* suffix;
        Path path;
    } paths[] = {
        {"", Path::Fastest}, {"/avx2", Path::Avx2}, {"/sse2", Path::Narrow}, {"/reference", Path::Reference}};
    // Paths form the outer loop and cases the inner one, giving names such as
    // "stereo/b_gain_every_block/avx2"; the fastest path's empty suffix gives "stereo/a_all_on".
    for (const auto& p : paths)
        for (const auto& c : cases) {
            if (!Engine<B>::available(p.path)) continue;  // this CPU lacks its registers
            const std::string name = std::string(build) + "/" + c.name + p.suffix;
            // Copied out of the loop-local arrays, so the lambda holds values that outlive
            // Register.
            const Work work = c.work;
            const Path path = p.path;
            benchmark::RegisterBenchmark(
                name.c_str(), [work, path](benchmark::State& state) { EngineCase<B>(state, work, path); });
        }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Registration comes after Initialize and before RunSpecifiedBenchmarks, so command-line
    // filters apply to every case.
    benchmark::RegisterBenchmark("d_floor_13_sections_sse2", Floor);
    Register<StereoBuild>("stereo");
    Register<DualBuild>("dual");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

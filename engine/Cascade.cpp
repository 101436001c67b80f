#include "engine/Cascade.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/SectionStep.h"
#include "engine/VectorTargets.h"
#include "engine/WideCascade.h"

namespace orvel {
namespace {

// The cascade runs as passes over the frames, each pass a pipeline of up to
// GroupSize stages whose states stay in registers.
constexpr int GroupSize = 4;

// One step of one stage, both channels side by side: a cut's section output,
// or a band's output.
template <bool IsBand>
inline __m128d Step(const StageCoefficients& c, __m128d& w1, __m128d& w2, __m128d x) {
    const struct {
        __m128d b0, b1, b2, a1, a2;
    } b = {_mm_load_pd(c.b0), _mm_load_pd(c.b1), _mm_load_pd(c.b2), _mm_load_pd(c.a1), _mm_load_pd(c.a2)};
    __m128d u;
    SectionStep(b, w1, w2, x, u);
    if (IsBand) BandOutput(x, u, _mm_load_pd(c.g), u);
    return u;
}

// A pipeline of `Stages` stages; bit s of BandMask marks stage s as a band.
template <int Stages, unsigned BandMask>
struct Group {
    __m128d w1[Stages], w2[Stages], out[Stages];
    const StageCoefficients* c[Stages];
    ptrdiff_t stride[Stages];

    explicit Group(const CascadeStage* st) {
        for (int s = 0; s < Stages; ++s) {
            w1[s] = _mm_loadu_pd(st[s].state);
            w2[s] = _mm_loadu_pd(st[s].state + 2);
            out[s] = _mm_setzero_pd();
            c[s] = st[s].coef;
            stride[s] = st[s].stride;
        }
    }
    void save(const CascadeStage* st) const {
        for (int s = 0; s < Stages; ++s) {
            _mm_storeu_pd(st[s].state, w1[s]);
            _mm_storeu_pd(st[s].state + 2, w2[s]);
        }
    }

    // Stage s on its next sample; stages go from the last to the first so
    // that each takes its predecessor's output of the previous step.
    template <int Stage>
    inline void stage(const Frame2* x, int t) {
        const __m128d in = Stage == 0 ? _mm_load_pd(x[t].x) : out[Stage - 1];
        out[Stage] = Step<((BandMask >> Stage) & 1u) != 0>(*c[Stage], w1[Stage], w2[Stage], in);
        c[Stage] += stride[Stage];
    }
    template <int... I>
    inline void all(const Frame2* x, int t, std::integer_sequence<int, I...>) {
        ((stage<Stages - 1 - I>(x, t)), ...);
    }
    template <int... I>
    inline void some(const Frame2* x, int t, int frames, std::integer_sequence<int, I...>) {
        (((t - (Stages - 1 - I) >= 0 && t - (Stages - 1 - I) < frames) ? stage<Stages - 1 - I>(x, t)
                                                                       : void()),
         ...);
    }

    void run(Frame2* x, int frames) {
        constexpr auto seq = std::make_integer_sequence<int, Stages>();
        const int last = Stages - 1;
        int t = 0;
        for (; t < last && t < frames + last; ++t) {
            some(x, t, frames, seq);
            if (t >= last) _mm_store_pd(x[t - last].x, out[last]);
        }
        for (; t < frames; ++t) {
            all(x, t, seq);
            _mm_store_pd(x[t - last].x, out[last]);
        }
        for (; t < frames + last; ++t) {
            some(x, t, frames, seq);
            _mm_store_pd(x[t - last].x, out[last]);
        }
    }
};

template <int Stages, unsigned BandMask>
void RunGroup(Frame2* x, int frames, const CascadeStage* st) {
    Group<Stages, BandMask> g(st);
    g.run(x, frames);
    g.save(st);
}

using GroupFn = void (*)(Frame2*, int, const CascadeStage*);

// The groups of `Stages` stages, indexed by their band mask.
template <int Stages, unsigned... BandMask>
constexpr auto Table(std::integer_sequence<unsigned, BandMask...>) {
    return std::array<GroupFn, sizeof...(BandMask)>{&RunGroup<Stages, BandMask>...};
}
template <int Stages>
constexpr auto TableOf() {
    return Table<Stages>(std::make_integer_sequence<unsigned, 1u << Stages>());
}

// No section working: dither, output gain and level followers only. The
// loop works on copies of the frame's ends and of the dither generator: the
// outputs are floats, and through them the compiler would otherwise reload
// the FrameIo's floats and the generator's state from memory every frame.
// The followers' chain from frame to frame bounds this loop, so it is built
// for each output mode and, where the CPU has AVX2, with one-instruction selects.
template <bool Accumulate, int Channels>
ORVEL_INLINE void PlainFrames(FrameIo& io, int frames) {
    DitherSource dither = *io.dither;
    FrameIo local = io;
    local.dither = &dither;
    local.accumulate = Accumulate;
    local.channels = Channels;
    __m128 level = LoadLevels(local);
    for (int m = 0; m < frames; ++m) EmitFrame(local, m, LoadFrame(local, m), level);
    StoreLevels(io, level);
    io.noise = local.noise;
    *io.dither = dither;
}

ORVEL_INLINE void PlainFramesOf(FrameIo& io, int frames) {
    if (io.accumulate)
        io.channels > 1 ? PlainFrames<true, 2>(io, frames) : PlainFrames<true, 1>(io, frames);
    else
        io.channels > 1 ? PlainFrames<false, 2>(io, frames) : PlainFrames<false, 1>(io, frames);
}
void RunPlain(FrameIo& io, int frames) { PlainFramesOf(io, frames); }
ORVEL_AVX2 void RunPlainWide(FrameIo& io, int frames) { PlainFramesOf(io, frames); }

}  // namespace

bool WidthAvailable(Width width) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool avx512 = avx2 && __builtin_cpu_supports("avx512f");
    return width == Width::Narrow || (width == Width::Avx2 && avx2) || (width == Width::Avx512 && avx512);
}

Width WidestAvailable() {
    return WidthAvailable(Width::Avx512) ? Width::Avx512
           : WidthAvailable(Width::Avx2) ? Width::Avx2
                                         : Width::Narrow;
}

void RunCascade(FrameIo& io, CascadeScratch& scratch, int frames, const CascadeStage* stages, int cuts,
                int bands, int count, Width width) {
    if (frames <= 0) return;
    const bool wide = width != Width::Narrow;
    if (count <= 0) {
        wide ? RunPlainWide(io, frames) : RunPlain(io, frames);
        return;
    }
    if (width == Width::Avx512) {
        RunWideCascade512(io, scratch.steps.data(), frames, stages, cuts, bands, count);
        return;
    }
    if (width == Width::Avx2) {
        RunWideCascade(io, scratch.steps.data(), frames, stages, cuts, bands, count);
        return;
    }
    Frame2* x = scratch.frames.data();
    for (int m = 0; m < frames; ++m) _mm_store_pd(x[m].x, LoadFrame(io, m));
    static constexpr auto g1 = TableOf<1>();
    static constexpr auto g2 = TableOf<2>();
    static constexpr auto g3 = TableOf<3>();
    static constexpr auto g4 = TableOf<4>();
    for (int first = 0; first < count; first += GroupSize) {
        const int n = count - first < GroupSize ? count - first : GroupSize;
        unsigned mask = 0;
        for (int s = 0; s < n; ++s)
            if (first + s >= cuts && first + s < cuts + bands) mask |= 1u << s;
        const GroupFn fn = n == 1 ? g1[mask] : n == 2 ? g2[mask] : n == 3 ? g3[mask] : g4[mask];
        fn(x, frames, stages + first);
    }
    __m128 level = LoadLevels(io);
    for (int m = 0; m < frames; ++m) EmitFrame(io, m, _mm_load_pd(x[m].x), level);
    StoreLevels(io, level);
}

}  // namespace orvel

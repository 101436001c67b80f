#include "Cascade.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

#include "GlidingBand.h"

namespace orvel {
namespace {

// The cascade runs as passes over the frames, each pass a pipeline of up to
// GroupSize stages whose states stay in registers.
constexpr int GroupSize = 4;

// One step of one stage: the reference path's section and band arithmetic.
template <bool Band>
inline __m128d Step(const StageCoefficients& c, __m128d& w1, __m128d& w2, __m128d x) {
    const __m128d w =
        _mm_sub_pd(_mm_sub_pd(x, _mm_mul_pd(_mm_load_pd(c.a1), w1)), _mm_mul_pd(_mm_load_pd(c.a2), w2));
    const __m128d u =
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_load_pd(c.b0), w), _mm_mul_pd(_mm_load_pd(c.b1), w1)),
                   _mm_mul_pd(_mm_load_pd(c.b2), w2));
    w2 = w1;
    w1 = w;
    return Band ? _mm_add_pd(x, _mm_mul_pd(u, _mm_load_pd(c.g))) : u;
}

#define ORVEL_AVX2 __attribute__((target("avx2")))

typedef double Double4 __attribute__((vector_size(32)));

ORVEL_AVX2 inline __m256d Join(__m128d lo, __m128d hi) {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1);
}

struct WideCoefficients {
    __m256d b0, b1, b2, a1, a2, g;
};
static_assert(sizeof(WideCoefficients) == sizeof(WideRecord) &&
              alignof(WideRecord) >= alignof(WideCoefficients));

ORVEL_AVX2 inline void Gather(WideCoefficients& w, const StageCoefficients& lo, const StageCoefficients& hi) {
    w.b0 = Join(_mm_load_pd(lo.b0), _mm_load_pd(hi.b0));
    w.b1 = Join(_mm_load_pd(lo.b1), _mm_load_pd(hi.b1));
    w.b2 = Join(_mm_load_pd(lo.b2), _mm_load_pd(hi.b2));
    w.a1 = Join(_mm_load_pd(lo.a1), _mm_load_pd(hi.a1));
    w.a2 = Join(_mm_load_pd(lo.a2), _mm_load_pd(hi.a2));
    w.g = Join(_mm_load_pd(lo.g), _mm_load_pd(hi.g));
}

// A pipeline of N stages; bit s of Bands marks stage s as a band.
template <int N, unsigned Bands>
struct Group {
    __m128d w1[N], w2[N], out[N];
    const StageCoefficients* c[N];
    ptrdiff_t stride[N];

    explicit Group(const CascadeStage* st) {
        for (int s = 0; s < N; ++s) {
            w1[s] = _mm_loadu_pd(st[s].state);
            w2[s] = _mm_loadu_pd(st[s].state + 2);
            out[s] = _mm_setzero_pd();
            c[s] = st[s].coef;
            stride[s] = st[s].stride;
        }
    }
    void save(const CascadeStage* st) const {
        for (int s = 0; s < N; ++s) {
            _mm_storeu_pd(st[s].state, w1[s]);
            _mm_storeu_pd(st[s].state + 2, w2[s]);
        }
    }

    // Stage s on its next sample; stages go from the last to the first so
    // that each takes its predecessor's output of the previous step.
    template <int S>
    inline void stage(const Frame2* x, int t) {
        const __m128d in = S == 0 ? _mm_load_pd(x[t].x) : out[S - 1];
        out[S] = Step<((Bands >> S) & 1u) != 0>(*c[S], w1[S], w2[S], in);
        c[S] += stride[S];
    }
    template <int... S>
    inline void all(const Frame2* x, int t, std::integer_sequence<int, S...>) {
        ((stage<N - 1 - S>(x, t)), ...);
    }
    template <int... S>
    inline void some(const Frame2* x, int t, int frames, std::integer_sequence<int, S...>) {
        (((t - (N - 1 - S) >= 0 && t - (N - 1 - S) < frames) ? stage<N - 1 - S>(x, t) : void()), ...);
    }

    void run(Frame2* x, int frames) {
        constexpr auto seq = std::make_integer_sequence<int, N>();
        const int last = N - 1;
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

ORVEL_AVX2 inline __m256d WideStep(const WideCoefficients& c, __m256d& w1, __m256d& w2, __m256d x,
                                   __m256d bandLanes) {
    const __m256d w = _mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(c.a1, w1)), _mm256_mul_pd(c.a2, w2));
    const __m256d u = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(c.b0, w), _mm256_mul_pd(c.b1, w1)),
                                    _mm256_mul_pd(c.b2, w2));
    w2 = w1;
    w1 = w;
    return _mm256_blendv_pd(u, _mm256_add_pd(x, _mm256_mul_pd(u, c.g)), bandLanes);
}

// A gliding band's batch j of samples; kept out of line, so that the
// pipeline's loop stays small.
ORVEL_AVX2 __attribute__((noinline)) void Refill(GlidingBand& gen, int j, int frames) {
    gen.compute<Double4>(j, frames);
}

ORVEL_AVX2 inline __m256d LaneMask(bool lo, bool hi) {
    return _mm256_castsi256_pd(_mm256_set_epi64x(hi ? -1 : 0, hi ? -1 : 0, lo ? -1 : 0, lo ? -1 : 0));
}

#define ORVEL_INLINE __attribute__((always_inline)) inline

// All stages in one pipeline, H registers wide. Register r holds stage r in
// its low half and stage r + H in its high half (both channels each): every
// register feeds the next, and the first takes the new input and the output
// of the last register's low stage. With an odd count the last high half is
// an idle stage whose output is never used. In the steps at the start and
// end of a run, lanes without a sample keep their states.
// V: Steady (no stage varies), Any (stages vary in several registers: their
// coefficients are gathered step by step), Generated (the one varying stage
// is a gliding band, glided and designed as the run goes), or the one register
// with varying stages (its coefficients for every step are gathered in a pass
// of their own and read where they lie).
constexpr int Steady = -1, Any = -2, Generated = -3;
template <int H, int V>
struct WidePipeline {
    __m256d W1[H], W2[H], O[H], band[H];
    WideCoefficients C[H];
    int varyingRegs[H];  // the registers with a varying stage, `varying` of them
    int varying = 0;
    const StageCoefficients* c[2 * H] = {};
    ptrdiff_t stride[2 * H] = {};
    const WideCoefficients* own = nullptr;  // register V's coefficients, step by step
    GlidingBand* gen = nullptr;             // Generated: the gliding band,
    int genStage = 0, genReg = 0;           // its stage and register,
    __m256d genLanes;                       // the register's lanes it feeds
    WideCoefficients fixed;                 // and the register's other stage,
    bool genAlone = false;                  // unless that is the idle stage
    FrameIo& io;
    int frames, S, last, outReg;
    __m128 level;

    ORVEL_AVX2 WidePipeline(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* st, int cuts,
                            int bands, int S)
        : io(io), frames(frames), S(S), last(S - 1), outReg(S == 1 ? 0 : S - 1 - H) {
        static const StageCoefficients idle = {};
        const __m128d zero = _mm_setzero_pd();
        auto isBand = [&](int s) { return s >= cuts && s < cuts + bands; };
        for (int s = 0; s < 2 * H; ++s) {
            const bool glides = s < S && st[s].gliding != nullptr;
            if (glides) gen = st[s].gliding, genStage = s;
            c[s] = s < S && !glides ? st[s].coef : &idle;
            stride[s] = s < S && !glides ? st[s].stride : 0;
        }
        for (int r = 0; r < H; ++r) {
            const bool real = r + H < S;
            W1[r] = Join(_mm_loadu_pd(st[r].state), real ? _mm_loadu_pd(st[r + H].state) : zero);
            W2[r] = Join(_mm_loadu_pd(st[r].state + 2), real ? _mm_loadu_pd(st[r + H].state + 2) : zero);
            O[r] = _mm256_setzero_pd();
            band[r] = LaneMask(isBand(r), real && isBand(r + H));
            if (stride[r] != 0 || stride[r + H] != 0) varyingRegs[varying++] = r;
            Gather(C[r], *c[r], *c[r + H]);
        }
        if constexpr (V >= 0) {
            WideCoefficients* w = reinterpret_cast<WideCoefficients*>(steps);
            for (int t = 0; t < frames + last; ++t)
                Gather(w[t], c[V][sampleOf(V, t) * stride[V]], c[V + H][sampleOf(V + H, t) * stride[V + H]]);
            own = w;
        }
        if constexpr (V == Generated) {
            genReg = genStage < H ? genStage : genStage - H;
            genLanes = LaneMask(genStage < H, genStage >= H);
            fixed = C[genReg];
            genAlone = genReg + H >= S;
            Refill(*gen, 0, frames);
            if (GlidingBand::Batch < frames) Refill(*gen, 1, frames);
            generate<true>(0);
        }
        level = LoadLevels(io);
    }

    // Register r's coefficients in step t.
    ORVEL_INLINE const WideCoefficients& coefficients(int r, int t) const {
        if constexpr (V >= 0)
            if (r == V) return own[t];
        return C[r];
    }

    ORVEL_AVX2 void save(const CascadeStage* st) {
        StoreLevels(io, level);
        for (int r = 0; r < H; ++r) {
            _mm_storeu_pd(st[r].state, _mm256_castpd256_pd128(W1[r]));
            _mm_storeu_pd(st[r].state + 2, _mm256_castpd256_pd128(W2[r]));
            if (r + H < S) {
                _mm_storeu_pd(st[r + H].state, _mm256_extractf128_pd(W1[r], 1));
                _mm_storeu_pd(st[r + H].state + 2, _mm256_extractf128_pd(W2[r], 1));
            }
        }
    }

    // Generated: register genReg's coefficients for step t. Entering a batch
    // of samples, the band glides and designs the next batch, which is then
    // ready well before it is needed. Between the masked steps at the ends of
    // the run, the band's sample t - genStage needs no holding but the last.
    template <bool Masked>
    ORVEL_AVX2 ORVEL_INLINE void generate(int t) {
        constexpr unsigned B = GlidingBand::Batch, R = GlidingBand::Ring;
        const int m = Masked ? int(sampleOf(genStage, t)) : std::min(t - genStage, frames - 1);
        if ((!Masked || m == t - genStage) && m % B == 0 && m > 0 && m + int(B) < frames)
            Refill(*gen, m / int(B) + 1, frames);
        const double* v = &gen->values[0][unsigned(m) % R];
        // The band's field in its lanes, the other stage's in the rest; an
        // idle other stage may run the band's coefficients, as its output is
        // never used.
        auto field = [&](__m256d other, int f) ORVEL_AVX2 {
            const __m256d band = _mm256_broadcast_sd(v + f * R);
            return genAlone ? band : _mm256_blendv_pd(other, band, genLanes);
        };
        WideCoefficients& w = C[genReg];
        w.b0 = field(fixed.b0, 0), w.b1 = field(fixed.b1, 1), w.b2 = field(fixed.b2, 2);
        w.a1 = field(fixed.a1, 3), w.a2 = field(fixed.a2, 4), w.g = field(fixed.g, 5);
    }

    bool valid(int s, int t) const { return s < S && t - s >= 0 && t - s < frames; }
    // The sample of stage s at step t, held within the run.
    ptrdiff_t sampleOf(int s, int t) const { return t - s < 0 ? 0 : t - s < frames ? t - s : frames - 1; }

    template <bool Masked>
    ORVEL_AVX2 ORVEL_INLINE void step(int t) {
        const __m128d input = !Masked || t < frames ? LoadFrame(io, t) : _mm_setzero_pd();
        const __m256d in0 = Join(input, _mm256_castpd256_pd128(O[H - 1]));
        if constexpr (!Masked) {
            for (int r = H - 1; r > 0; --r)
                O[r] = WideStep(coefficients(r, t), W1[r], W2[r], O[r - 1], band[r]);
            O[0] = WideStep(coefficients(0, t), W1[0], W2[0], in0, band[0]);
        } else {
            for (int r = H - 1; r >= 0; --r) {
                const __m256d keep = LaneMask(!valid(r, t), !valid(r + H, t));
                const __m256d w1 = W1[r], w2 = W2[r];
                O[r] = WideStep(coefficients(r, t), W1[r], W2[r], r == 0 ? in0 : O[r - 1], band[r]);
                W1[r] = _mm256_blendv_pd(W1[r], w1, keep);
                W2[r] = _mm256_blendv_pd(W2[r], w2, keep);
            }
        }
        if (!Masked || t >= last)
            EmitFrame(io, t - last,
                      S == 1 ? _mm256_castpd256_pd128(O[0]) : _mm256_extractf128_pd(O[outReg], 1), level);
        if constexpr (V == Any) {
            // The varying registers take their stages' coefficients for the
            // next step: stage s works on sample t + 1 - s, held within the run.
            for (int i = 0; i < varying; ++i) {
                const int r = varyingRegs[i];
                Gather(C[r], c[r][sampleOf(r, t + 1) * stride[r]],
                       c[r + H][sampleOf(r + H, t + 1) * stride[r + H]]);
            }
        }
        if constexpr (V == Generated) generate<Masked>(t + 1);
    }

    ORVEL_AVX2 void run() {
        int t = 0;
        for (; t < last && t < frames + last; ++t) step<true>(t);
        for (; t < frames; ++t) step<false>(t);
        for (; t < frames + last; ++t) step<true>(t);
    }
};

template <int H, int V>
ORVEL_AVX2 void RunWide(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* st, int cuts,
                        int bands, int S) {
    WidePipeline<H, V> p(io, steps, frames, st, cuts, bands, S);
    p.run();
    p.save(st);
}

template <int N, unsigned Bands>
void RunGroup(Frame2* x, int frames, const CascadeStage* st) {
    Group<N, Bands> g(st);
    g.run(x, frames);
    g.save(st);
}

// The wide pipelines of H registers: Generated, Any, Steady, then one for
// each register.
using WideFn = void (*)(FrameIo&, WideRecord*, int, const CascadeStage*, int, int, int);
constexpr int MaxWide = 8;
template <int H, int... V>
constexpr std::array<WideFn, MaxWide + 3> WideRow(std::integer_sequence<int, V...>) {
    std::array<WideFn, MaxWide + 3> row{&RunWide<H, Generated>, &RunWide<H, Any>, &RunWide<H, Steady>};
    ((row[size_t(V + 3)] = &RunWide<H, V>), ...);
    return row;
}
template <int... H>
constexpr std::array<std::array<WideFn, MaxWide + 3>, sizeof...(H)> WideTable(
    std::integer_sequence<int, H...>) {
    return {WideRow<H + 1>(std::make_integer_sequence<int, H + 1>())...};
}

using GroupFn = void (*)(Frame2*, int, const CascadeStage*);

template <int N, unsigned... M>
constexpr auto Table(std::integer_sequence<unsigned, M...>) {
    return std::array<GroupFn, sizeof...(M)>{&RunGroup<N, M>...};
}
template <int N>
constexpr auto TableOf() {
    return Table<N>(std::make_integer_sequence<unsigned, 1u << N>());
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

bool WideCascadeAvailable() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

void RunCascade(FrameIo& io, CascadeScratch& scratch, int frames, const CascadeStage* stages, int cuts,
                int bands, int count, bool wide) {
    if (frames <= 0) return;
    if (count <= 0) {
        wide ? RunPlainWide(io, frames) : RunPlain(io, frames);
        return;
    }
    if (wide) {
        static constexpr auto table = WideTable(std::make_integer_sequence<int, MaxWide>());
        const int h = (count + 1) / 2;
        int varying = 0, one = 0;
        bool generated = false;
        for (int r = 0; r < h; ++r)
            if (stages[r].stride != 0 || (r + h < count && stages[r + h].stride != 0)) ++varying, one = r;
        for (int s = 0; s < count; ++s) generated = generated || stages[s].gliding != nullptr;
        const int v = generated ? Generated : varying == 0 ? Steady : varying == 1 ? one : Any;
        table[size_t(h - 1)][size_t(v + 3)](io, scratch.steps.data(), frames, stages, cuts, bands, count);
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

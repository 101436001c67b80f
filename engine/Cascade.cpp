#include "Cascade.h"

#include <immintrin.h>

#include <array>
#include <utility>

namespace orvel {
namespace {

// The cascade runs as passes over the frames, each pass a pipeline of up to
// GroupSize stages whose states stay in registers.
constexpr int GroupSize = 4;

// One step of one stage: the reference path's section and band arithmetic.
template <bool Band>
inline __m128d Step(const StageCoefficients& c, __m128d& w1, __m128d& w2, __m128d x) {
    const __m128d w = _mm_sub_pd(_mm_sub_pd(x, _mm_mul_pd(_mm_load_pd(c.a1), w1)), _mm_mul_pd(_mm_load_pd(c.a2), w2));
    const __m128d u = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_load_pd(c.b0), w), _mm_mul_pd(_mm_load_pd(c.b1), w1)),
                                 _mm_mul_pd(_mm_load_pd(c.b2), w2));
    w2 = w1;
    w1 = w;
    return Band ? _mm_add_pd(x, _mm_mul_pd(u, _mm_load_pd(c.g))) : u;
}

#define ORVEL_AVX2 __attribute__((target("avx2")))

ORVEL_AVX2 inline __m256d Join(__m128d lo, __m128d hi) {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1);
}

struct WideCoefficients {
    __m256d b0, b1, b2, a1, a2, g;
};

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

constexpr int MaxStages = 16;

// All stages in one pipeline, their lanes kept in memory: the steps at the
// start and end of a run, where only some stages have a sample.
struct Stages {
    __m128d w1[MaxStages], w2[MaxStages], out[MaxStages];
    const StageCoefficients* c[MaxStages];
    ptrdiff_t stride[MaxStages];
    int count, bandBegin, bandEnd;

    Stages(const CascadeStage* st, int cuts, int bands, int count)
        : count(count), bandBegin(cuts), bandEnd(cuts + bands) {
        for (int s = 0; s < count; ++s) {
            w1[s] = _mm_loadu_pd(st[s].state);
            w2[s] = _mm_loadu_pd(st[s].state + 2);
            out[s] = _mm_setzero_pd();
            c[s] = st[s].coef;
            stride[s] = st[s].stride;
        }
    }
    void save(const CascadeStage* st) const {
        for (int s = 0; s < count; ++s) {
            _mm_storeu_pd(st[s].state, w1[s]);
            _mm_storeu_pd(st[s].state + 2, w2[s]);
        }
    }
    void partialStep(const Frame2* x, int t, int frames) {
        for (int s = count - 1; s >= 0; --s) {
            if (t - s < 0 || t - s >= frames) continue;
            const __m128d in = s == 0 ? _mm_load_pd(x[t].x) : out[s - 1];
            out[s] = s >= bandBegin && s < bandEnd ? Step<true>(*c[s], w1[s], w2[s], in)
                                                   : Step<false>(*c[s], w1[s], w2[s], in);
            c[s] += stride[s];
        }
    }
};

ORVEL_AVX2 inline __m256d WideStep(const WideCoefficients& c, __m256d& w1, __m256d& w2, __m256d x,
                                   __m256d bandLanes) {
    const __m256d w = _mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(c.a1, w1)), _mm256_mul_pd(c.a2, w2));
    const __m256d u =
        _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(c.b0, w), _mm256_mul_pd(c.b1, w1)), _mm256_mul_pd(c.b2, w2));
    w2 = w1;
    w1 = w;
    return _mm256_blendv_pd(u, _mm256_add_pd(x, _mm256_mul_pd(u, c.g)), bandLanes);
}

// Register r holds stage r in its low half and stage r + H in its high half
// (both channels each): every register feeds the next, and the first takes
// the new input and the output of the last register's low stage. With an
// odd count the last high half is an idle stage whose output is never used.
template <int H>
ORVEL_AVX2 void WideSteps(Stages& n, Frame2* x, int t, int frames) {
    static const StageCoefficients idle = {};
    const int S = n.count, last = S - 1;
    __m256d W1[H], W2[H], O[H], band[H];
    WideCoefficients C[H];
    bool varying[H];
    bool anyVarying = false;
    const StageCoefficients* hi[H];
    const __m128d zero = _mm_setzero_pd();
    for (int r = 0; r < H; ++r) {
        const bool real = r + H < S;
        W1[r] = Join(n.w1[r], real ? n.w1[r + H] : zero);
        W2[r] = Join(n.w2[r], real ? n.w2[r + H] : zero);
        O[r] = Join(n.out[r], real ? n.out[r + H] : zero);
        const bool loBand = r >= n.bandBegin && r < n.bandEnd, hiBand = real && r + H >= n.bandBegin && r + H < n.bandEnd;
        band[r] = _mm256_castsi256_pd(_mm256_set_epi64x(hiBand ? -1 : 0, hiBand ? -1 : 0, loBand ? -1 : 0, loBand ? -1 : 0));
        hi[r] = real ? n.c[r + H] : &idle;
        varying[r] = n.stride[r] != 0 || (real && n.stride[r + H] != 0);
        anyVarying = anyVarying || varying[r];
        Gather(C[r], *n.c[r], *hi[r]);
    }
    // The output stage: the low half of register 0 alone, else a high half.
    const int outReg = S == 1 ? 0 : last - H;
    const int outHalf = S == 1 ? 0 : 1;
    for (; t < frames; ++t) {
        const __m256d in0 = Join(_mm_load_pd(x[t].x), _mm256_castpd256_pd128(O[H - 1]));
        for (int r = H - 1; r > 0; --r) O[r] = WideStep(C[r], W1[r], W2[r], O[r - 1], band[r]);
        O[0] = WideStep(C[0], W1[0], W2[0], in0, band[0]);
        const __m128d y = outHalf ? _mm256_extractf128_pd(O[outReg], 1) : _mm256_castpd256_pd128(O[outReg]);
        _mm_store_pd(x[t - last].x, y);
        if (!anyVarying) continue;
        for (int r = 0; r < H; ++r) {
            if (!varying[r]) continue;
            n.c[r] += n.stride[r];
            if (r + H < S) n.c[r + H] += n.stride[r + H], hi[r] = n.c[r + H];
            Gather(C[r], *n.c[r], *hi[r]);
        }
    }
    for (int r = 0; r < H; ++r) {
        n.w1[r] = _mm256_castpd256_pd128(W1[r]), n.w2[r] = _mm256_castpd256_pd128(W2[r]);
        n.out[r] = _mm256_castpd256_pd128(O[r]);
        if (r + H < S) {
            n.w1[r + H] = _mm256_extractf128_pd(W1[r], 1), n.w2[r + H] = _mm256_extractf128_pd(W2[r], 1);
            n.out[r + H] = _mm256_extractf128_pd(O[r], 1);
        }
    }
}

void RunWide(Frame2* x, int frames, const CascadeStage* st, int cuts, int bands, int count) {
    Stages n(st, cuts, bands, count);
    const int last = count - 1;
    int t = 0;
    for (; t < last && t < frames + last; ++t) {
        n.partialStep(x, t, frames);
        if (t >= last) _mm_store_pd(x[t - last].x, n.out[last]);
    }
    if (t < frames) {
        using Fn = void (*)(Stages&, Frame2*, int, int);
        static constexpr Fn wide[MaxStages / 2] = {&WideSteps<1>, &WideSteps<2>, &WideSteps<3>, &WideSteps<4>,
                                                   &WideSteps<5>, &WideSteps<6>, &WideSteps<7>, &WideSteps<8>};
        wide[(count + 1) / 2 - 1](n, x, t, frames);
        t = frames;
    }
    for (; t < frames + last; ++t) {
        n.partialStep(x, t, frames);
        _mm_store_pd(x[t - last].x, n.out[last]);
    }
    n.save(st);
}

template <int N, unsigned Bands>
void RunGroup(Frame2* x, int frames, const CascadeStage* st) {
    Group<N, Bands> g(st);
    g.run(x, frames);
    g.save(st);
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

}  // namespace

bool WideCascadeAvailable() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

void RunCascade(Frame2* x, int frames, const CascadeStage* stages, int cuts, int bands, int count, bool wide) {
    if (frames <= 0 || count <= 0) return;
    if (wide) {
        RunWide(x, frames, stages, cuts, bands, count);
        return;
    }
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
}

}  // namespace orvel

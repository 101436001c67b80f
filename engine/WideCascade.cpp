#include "engine/WideCascade.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/GlidingBand.h"
#include "engine/SectionStep.h"
#include "engine/VectorTargets.h"

namespace orvel {
namespace {

typedef double Double4 __attribute__((vector_size(32)));

ORVEL_AVX2 inline __m256d Join(__m128d lo, __m128d hi) {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1);
}

// A mask of the lanes of the low half (stage r) and of the high half (stage r + H).
ORVEL_AVX2 inline __m256d LaneMask(bool lo, bool hi) {
    return _mm256_castsi256_pd(_mm256_set_epi64x(hi ? -1 : 0, hi ? -1 : 0, lo ? -1 : 0, lo ? -1 : 0));
}

// Coefficients of one register for one step: its low stage's in lanes 0 and
// 1, its high stage's in lanes 2 and 3.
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

// One step of the two stages of a register: a cut's section output in the
// lanes of cut stages, a band's output in those of `bandLanes`.
ORVEL_AVX2 inline __m256d WideStep(const WideCoefficients& c, __m256d& w1, __m256d& w2, __m256d x,
                                   __m256d bandLanes) {
    __m256d u, y;
    SectionStep(c, w1, w2, x, u);
    BandOutput(x, u, c.g, y);
    return _mm256_blendv_pd(u, y, bandLanes);
}

// A gliding band's batch j of samples; kept out of line, so that the
// pipeline's loop stays small.
ORVEL_AVX2 __attribute__((noinline)) void Refill(GlidingBand& band, int j, int frames) {
    band.compute<Double4>(j, frames);
}

// How the registers' coefficients reach each step of a run.
enum class Feed {
    Steady,     // no stage varies: every register keeps its coefficients
    Prepared,   // the stages of one register vary: its coefficients for every
                // step are gathered in a pass before the run and read where they lie
    Gathered,   // stages vary in several registers: theirs are gathered step by step
    Generated,  // the one varying stage is a gliding band, glided and designed as the run goes
};

// All stages in one pipeline, `Registers` registers wide (H below). Register
// r holds stage r in its low half and stage r + H in its high half (both
// channels each): every register feeds the next, and the first takes the new
// input and the output of the last register's low stage. With an odd count
// the last high half is an idle stage whose output is never used. In step t,
// stage s works on sample t - s; in the steps at the start and end of a run,
// lanes without a sample keep their states. With Feed::Prepared,
// `PreparedRegister` is the register whose stages vary.
template <int Registers, Feed F, int PreparedRegister = 0>
struct WidePipeline {
    static constexpr int H = Registers;

    __m256d W1[H], W2[H], O[H], bandLanes[H];
    WideCoefficients C[H];
    int varyingRegs[H];  // the registers with a varying stage, `varying` of them
    int varying = 0;
    const StageCoefficients* c[2 * H] = {};
    ptrdiff_t stride[2 * H] = {};
    const WideCoefficients* prepared = nullptr;  // Prepared: the register's coefficients, step by step
    GlidingBand* gliding = nullptr;              // Generated: the gliding band,
    int glidingStage = 0, glidingReg = 0;        // its stage and register,
    __m256d glidingLanes;                        // the register's lanes it feeds
    WideCoefficients fixed;                      // and the register's other stage,
    bool glidingAlone = false;                   // unless that is the idle stage
    FrameIo& io;
    int frames, stages, lastStage, outReg;
    __m128 level;

    ORVEL_AVX2 WidePipeline(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* st, int cuts,
                            int bands, int stages)
        : io(io),
          frames(frames),
          stages(stages),
          lastStage(stages - 1),
          outReg(stages == 1 ? 0 : stages - 1 - H) {
        static const StageCoefficients idle = {};
        const __m128d zero = _mm_setzero_pd();
        auto isBand = [&](int s) { return s >= cuts && s < cuts + bands; };
        for (int s = 0; s < 2 * H; ++s) {
            const bool glides = s < stages && st[s].gliding != nullptr;
            if (glides) gliding = st[s].gliding, glidingStage = s;
            c[s] = s < stages && !glides ? st[s].coef : &idle;
            stride[s] = s < stages && !glides ? st[s].stride : 0;
        }
        for (int r = 0; r < H; ++r) {
            const bool real = r + H < stages;
            W1[r] = Join(_mm_loadu_pd(st[r].state), real ? _mm_loadu_pd(st[r + H].state) : zero);
            W2[r] = Join(_mm_loadu_pd(st[r].state + 2), real ? _mm_loadu_pd(st[r + H].state + 2) : zero);
            O[r] = _mm256_setzero_pd();
            bandLanes[r] = LaneMask(isBand(r), real && isBand(r + H));
            if (stride[r] != 0 || stride[r + H] != 0) varyingRegs[varying++] = r;
            Gather(C[r], *c[r], *c[r + H]);
        }
        if constexpr (F == Feed::Prepared) {
            constexpr int r = PreparedRegister;
            WideCoefficients* w = reinterpret_cast<WideCoefficients*>(steps);
            for (int t = 0; t < frames + lastStage; ++t)
                Gather(w[t], c[r][sampleOf(r, t) * stride[r]], c[r + H][sampleOf(r + H, t) * stride[r + H]]);
            prepared = w;
        }
        if constexpr (F == Feed::Generated) {
            glidingReg = glidingStage < H ? glidingStage : glidingStage - H;
            glidingLanes = LaneMask(glidingStage < H, glidingStage >= H);
            fixed = C[glidingReg];
            glidingAlone = glidingReg + H >= stages;
            Refill(*gliding, 0, frames);
            if (GlidingBand::Batch < frames) Refill(*gliding, 1, frames);
            generate<true>(0);
        }
        level = LoadLevels(io);
    }

    // Register r's coefficients in step t.
    ORVEL_INLINE const WideCoefficients& coefficients(int r, int t) const {
        if constexpr (F == Feed::Prepared)
            if (r == PreparedRegister) return prepared[t];
        return C[r];
    }

    ORVEL_AVX2 void save(const CascadeStage* st) {
        StoreLevels(io, level);
        for (int r = 0; r < H; ++r) {
            _mm_storeu_pd(st[r].state, _mm256_castpd256_pd128(W1[r]));
            _mm_storeu_pd(st[r].state + 2, _mm256_castpd256_pd128(W2[r]));
            if (r + H < stages) {
                _mm_storeu_pd(st[r + H].state, _mm256_extractf128_pd(W1[r], 1));
                _mm_storeu_pd(st[r + H].state + 2, _mm256_extractf128_pd(W2[r], 1));
            }
        }
    }

    // Generated: register glidingReg's coefficients for step t. Entering a
    // batch of samples, the band glides and designs the next batch, which is
    // then ready well before it is needed. Between the masked steps at the
    // ends of the run, the band's sample t - glidingStage needs no holding but
    // the last.
    template <bool Masked>
    ORVEL_AVX2 ORVEL_INLINE void generate(int t) {
        constexpr unsigned B = GlidingBand::Batch, R = GlidingBand::Ring;
        const int m = Masked ? int(sampleOf(glidingStage, t)) : std::min(t - glidingStage, frames - 1);
        if ((!Masked || m == t - glidingStage) && m % B == 0 && m > 0 && m + int(B) < frames)
            Refill(*gliding, m / int(B) + 1, frames);
        const double* v = &gliding->values[0][unsigned(m) % R];
        // The band's field in its lanes, the other stage's in the rest; an
        // idle other stage may run the band's coefficients, as its output is
        // never used.
        auto field = [&](__m256d other, int f) ORVEL_AVX2 {
            const __m256d band = _mm256_broadcast_sd(v + f * R);
            return glidingAlone ? band : _mm256_blendv_pd(other, band, glidingLanes);
        };
        WideCoefficients& w = C[glidingReg];
        w.b0 = field(fixed.b0, 0), w.b1 = field(fixed.b1, 1), w.b2 = field(fixed.b2, 2);
        w.a1 = field(fixed.a1, 3), w.a2 = field(fixed.a2, 4), w.g = field(fixed.g, 5);
    }

    bool valid(int s, int t) const { return s < stages && t - s >= 0 && t - s < frames; }
    // The sample of stage s at step t, held within the run.
    ptrdiff_t sampleOf(int s, int t) const { return t - s < 0 ? 0 : t - s < frames ? t - s : frames - 1; }

    template <bool Masked>
    ORVEL_AVX2 ORVEL_INLINE void step(int t) {
        const __m128d input = !Masked || t < frames ? LoadFrame(io, t) : _mm_setzero_pd();
        const __m256d in0 = Join(input, _mm256_castpd256_pd128(O[H - 1]));
        if constexpr (!Masked) {
            for (int r = H - 1; r > 0; --r)
                O[r] = WideStep(coefficients(r, t), W1[r], W2[r], O[r - 1], bandLanes[r]);
            O[0] = WideStep(coefficients(0, t), W1[0], W2[0], in0, bandLanes[0]);
        } else {
            for (int r = H - 1; r >= 0; --r) {
                const __m256d keep = LaneMask(!valid(r, t), !valid(r + H, t));
                const __m256d w1 = W1[r], w2 = W2[r];
                O[r] = WideStep(coefficients(r, t), W1[r], W2[r], r == 0 ? in0 : O[r - 1], bandLanes[r]);
                W1[r] = _mm256_blendv_pd(W1[r], w1, keep);
                W2[r] = _mm256_blendv_pd(W2[r], w2, keep);
            }
        }
        if (!Masked || t >= lastStage)
            EmitFrame(io, t - lastStage,
                      stages == 1 ? _mm256_castpd256_pd128(O[0]) : _mm256_extractf128_pd(O[outReg], 1),
                      level);
        if constexpr (F == Feed::Gathered) {
            // The varying registers take their stages' coefficients for the
            // next step: stage s works on sample t + 1 - s, held within the run.
            for (int i = 0; i < varying; ++i) {
                const int r = varyingRegs[i];
                Gather(C[r], c[r][sampleOf(r, t + 1) * stride[r]],
                       c[r + H][sampleOf(r + H, t + 1) * stride[r + H]]);
            }
        }
        if constexpr (F == Feed::Generated) generate<Masked>(t + 1);
    }

    ORVEL_AVX2 void run() {
        int t = 0;
        for (; t < lastStage && t < frames + lastStage; ++t) step<true>(t);
        for (; t < frames; ++t) step<false>(t);
        for (; t < frames + lastStage; ++t) step<true>(t);
    }
};

template <int Registers, Feed F, int PreparedRegister = 0>
ORVEL_AVX2 void RunWide(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* st, int cuts,
                        int bands, int stages) {
    WidePipeline<Registers, F, PreparedRegister> p(io, steps, frames, st, cuts, bands, stages);
    p.run();
    p.save(st);
}

// The wide pipelines of `Registers` registers: Generated, Gathered, Steady,
// then Prepared for each register.
using WideFn = void (*)(FrameIo&, WideRecord*, int, const CascadeStage*, int, int, int);
constexpr int MaxRegisters = 8;
constexpr size_t GeneratedColumn = 0, GatheredColumn = 1, SteadyColumn = 2, PreparedColumn = 3;
template <int Registers, int... PreparedRegister>
constexpr std::array<WideFn, PreparedColumn + MaxRegisters> WideRow(
    std::integer_sequence<int, PreparedRegister...>) {
    std::array<WideFn, PreparedColumn + MaxRegisters> row{};
    row[GeneratedColumn] = &RunWide<Registers, Feed::Generated>;
    row[GatheredColumn] = &RunWide<Registers, Feed::Gathered>;
    row[SteadyColumn] = &RunWide<Registers, Feed::Steady>;
    ((row[PreparedColumn + size_t(PreparedRegister)] = &RunWide<Registers, Feed::Prepared, PreparedRegister>),
     ...);
    return row;
}
// Row i: the pipelines of i + 1 registers.
template <int... Row>
constexpr std::array<std::array<WideFn, PreparedColumn + MaxRegisters>, sizeof...(Row)> WideTable(
    std::integer_sequence<int, Row...>) {
    return {WideRow<Row + 1>(std::make_integer_sequence<int, Row + 1>())...};
}

}  // namespace

void RunWideCascade(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* stages, int cuts,
                    int bands, int count) {
    static constexpr auto table = WideTable(std::make_integer_sequence<int, MaxRegisters>());
    const int h = (count + 1) / 2;
    int varying = 0, one = 0;
    bool generated = false;
    for (int r = 0; r < h; ++r)
        if (stages[r].stride != 0 || (r + h < count && stages[r + h].stride != 0)) ++varying, one = r;
    for (int s = 0; s < count; ++s) generated = generated || stages[s].gliding != nullptr;
    const size_t column = generated      ? GeneratedColumn
                          : varying > 1  ? GatheredColumn
                          : varying == 0 ? SteadyColumn
                                         : PreparedColumn + size_t(one);
    table[size_t(h - 1)][column](io, steps, frames, stages, cuts, bands, count);
}

}  // namespace orvel

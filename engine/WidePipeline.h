// The wide cascade's pipeline, written once for every register width. A file
// that builds it defines ORVEL_WIDE (the target attribute of its functions)
// and a register type V, then includes this header: everything here lies in
// an anonymous namespace, so each such file has its own copies, built for its
// own CPU. The register layout and the ways its coefficients are fed are
// drawn in engine/README.md.
//
// V gives: D, a register of 2 x Slots doubles (Slots stages of both
// channels); Mask, a choice of its stages' lanes; and the operations Gather
// (a register from the two-lane pairs of its stages), Lanes (the mask of the
// stages in bits), Select (mask ? b : a), Broadcast, Feed (the new frame in
// stage slot 0, a register's slots 0 .. Slots - 2 in slots 1 .. Slots - 1)
// and Slot (one stage's pair).
#pragma once

#ifndef ORVEL_WIDE
#error "define ORVEL_WIDE before including WidePipeline.h"
#endif

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Cascade.h"
#include "engine/GlidingBand.h"
#include "engine/SectionStep.h"
#include "engine/VectorTargets.h"

namespace orvel {
namespace {

typedef double Double4 __attribute__((vector_size(32)));

// Coefficients of one register for one step, each field's stage slot k in
// lanes 2k and 2k + 1.
template <class V>
struct WideCoefficients {
    typename V::D b0, b1, b2, a1, a2, g;
};

template <class V>
ORVEL_WIDE ORVEL_INLINE void Gather(WideCoefficients<V>& w, const StageCoefficients* const* rec) {
    auto field = [&](auto member) ORVEL_WIDE {
        const double* p[V::Slots];
        for (int k = 0; k < V::Slots; ++k) p[k] = rec[k]->*member;
        return V::Gather(p);
    };
    w.b0 = field(&StageCoefficients::b0), w.b1 = field(&StageCoefficients::b1);
    w.b2 = field(&StageCoefficients::b2), w.a1 = field(&StageCoefficients::a1);
    w.a2 = field(&StageCoefficients::a2), w.g = field(&StageCoefficients::g);
}

// One step of the stages of a register: a cut's section output in the lanes
// of cut stages, a band's output in those of `bandLanes`.
template <class V>
ORVEL_WIDE ORVEL_INLINE typename V::D WideStep(const WideCoefficients<V>& c, typename V::D& w1,
                                               typename V::D& w2, typename V::D x,
                                               typename V::Mask bandLanes) {
    typename V::D u, y;
    SectionStep(c, w1, w2, x, u);
    BandOutput(x, u, c.g, y);
    return V::Select(bandLanes, u, y);
}

// A gliding band's batch j of samples; kept out of line, so that the
// pipeline's loop stays small.
ORVEL_WIDE __attribute__((noinline)) void Refill(GlidingBand& band, int j, int frames) {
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
// r holds stages r, r + H, r + 2H, ... in its slots 0, 1, 2, ... (both
// channels each): every register feeds the next, and the first takes the new
// input and the outputs of the last register's slots but the last. Slots past
// the last stage are idle stages whose outputs are never used. In step t,
// stage s works on sample t - s. In the steps at the start and end of a run
// the stages without a sample run on anything: a stage takes its state at the
// start of the run in the step of its first sample, and its state after its
// last sample is kept for the end. With Feed::Prepared, `PreparedRegister` is
// the register whose stages vary.
template <class V, int Registers, Feed F, int PreparedRegister = 0>
struct WidePipeline {
    using D = typename V::D;
    using Mask = typename V::Mask;
    using Coefficients = WideCoefficients<V>;
    static constexpr int H = Registers, Slots = V::Slots;

    D W1[H], W2[H], O[H];
    D start1[H], start2[H], end1[H], end2[H];  // states at the start and the end of the run
    Mask bandLanes[H];
    Coefficients C[H];
    int varyingRegs[H];  // the registers with a varying stage, `varying` of them
    int varying = 0;
    const StageCoefficients* c[Slots * H] = {};
    ptrdiff_t stride[Slots * H] = {};
    const Coefficients* prepared = nullptr;  // Prepared: the register's coefficients, step by step
    GlidingBand* gliding = nullptr;          // Generated: the gliding band,
    int glidingStage = 0, glidingReg = 0;    // its stage and register,
    Mask glidingLanes;                       // the register's lanes it feeds
    Coefficients fixed;                      // and the register's other stages,
    bool glidingAlone = false;               // unless they are all idle
    int lastStep[H];                         // the last step in which register r has a stage with a sample
    FrameIo& io;
    int frames, stages, lastStage, outReg, outSlot;
    __m128 level;

    ORVEL_WIDE WidePipeline(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* st, int cuts,
                            int bands, int stages)
        : io(io),
          frames(frames),
          stages(stages),
          lastStage(stages - 1),
          outReg((stages - 1) % H),
          outSlot((stages - 1) / H) {
        static_assert(sizeof(Coefficients) <= sizeof(WideRecord) && alignof(WideRecord) >= alignof(D));
        static const StageCoefficients idle = {};
        static const double zeros[4] = {};
        auto isBand = [&](int s) { return s >= cuts && s < cuts + bands; };
        for (int s = 0; s < Slots * H; ++s) {
            const bool glides = s < stages && st[s].gliding != nullptr;
            if (glides) gliding = st[s].gliding, glidingStage = s;
            c[s] = s < stages && !glides ? st[s].coef : &idle;
            stride[s] = s < stages && !glides ? st[s].stride : 0;
        }
        for (int r = 0; r < H; ++r) {
            const double *p1[Slots], *p2[Slots];
            unsigned band = 0;
            bool varies = false;
            for (int k = 0; k < Slots; ++k) {
                const int s = r + k * H;
                p1[k] = s < stages ? st[s].state : zeros;
                p2[k] = s < stages ? st[s].state + 2 : zeros;
                if (s < stages && isBand(s)) band |= 1u << k;
                varies = varies || stride[s] != 0;
            }
            lastStep[r] = frames - 1 + r + (stages - 1 - r) / H * H;
            W1[r] = start1[r] = end1[r] = V::Gather(p1);
            W2[r] = start2[r] = end2[r] = V::Gather(p2);
            O[r] = D{};
            bandLanes[r] = V::Lanes(band);
            if (varies) varyingRegs[varying++] = r;
            gather(C[r], r, 0);
        }
        if constexpr (F == Feed::Prepared) {
            Coefficients* w = reinterpret_cast<Coefficients*>(steps);
            for (int t = 0; t < frames + lastStage; ++t) gather(w[t], PreparedRegister, t);
            prepared = w;
        }
        if constexpr (F == Feed::Generated) {
            glidingReg = glidingStage % H;
            glidingLanes = V::Lanes(1u << (glidingStage / H));
            fixed = C[glidingReg];
            glidingAlone = true;
            for (int k = 0; k < Slots; ++k)
                if (k != glidingStage / H && glidingReg + k * H < stages) glidingAlone = false;
            Refill(*gliding, 0, frames);
            if (GlidingBand::Batch < frames) Refill(*gliding, 1, frames);
            generate<true>(0);
        }
        level = LoadLevels(io);
    }

    // Register r's coefficients from its stages' records for step t: stage
    // s works on sample t - s, held within the run.
    ORVEL_WIDE ORVEL_INLINE void gather(Coefficients& w, int r, int t) const {
        const StageCoefficients* rec[Slots];
        for (int k = 0; k < Slots; ++k) rec[k] = &c[r + k * H][sampleOf(r + k * H, t) * stride[r + k * H]];
        Gather<V>(w, rec);
    }

    // Register r's coefficients in step t.
    ORVEL_INLINE const Coefficients& coefficients(int r, int t) const {
        if constexpr (F == Feed::Prepared)
            if (r == PreparedRegister) return prepared[t];
        return C[r];
    }

    ORVEL_WIDE void save(const CascadeStage* st) {
        StoreLevels(io, level);
        for (int r = 0; r < H; ++r)
            for (int k = 0; k < Slots; ++k)
                if (r + k * H < stages) {
                    _mm_storeu_pd(st[r + k * H].state, V::Slot(W1[r], k));
                    _mm_storeu_pd(st[r + k * H].state + 2, V::Slot(W2[r], k));
                }
    }

    // Generated: register glidingReg's coefficients for step t. Entering a
    // batch of samples, the band glides and designs the next batch, which is
    // then ready well before it is needed. Between the steps at the ends of
    // the run, the band's sample t - glidingStage needs no holding but the
    // last.
    template <bool Edge>
    ORVEL_WIDE ORVEL_INLINE void generate(int t) {
        constexpr unsigned B = GlidingBand::Batch, R = GlidingBand::Ring;
        const int m = Edge ? int(sampleOf(glidingStage, t)) : std::min(t - glidingStage, frames - 1);
        if ((!Edge || m == t - glidingStage) && m % B == 0 && m > 0 && m + int(B) < frames)
            Refill(*gliding, m / int(B) + 1, frames);
        const double* v = &gliding->values[0][unsigned(m) % R];
        // The band's field in its lanes, the other stages' in the rest; idle
        // other stages may run the band's coefficients, as their outputs are
        // never used.
        auto field = [&](D other, int f) ORVEL_WIDE {
            const D band = V::Broadcast(v + f * R);
            return glidingAlone ? band : V::Select(glidingLanes, other, band);
        };
        Coefficients& w = C[glidingReg];
        w.b0 = field(fixed.b0, 0), w.b1 = field(fixed.b1, 1), w.b2 = field(fixed.b2, 2);
        w.a1 = field(fixed.a1, 3), w.a2 = field(fixed.a2, 4), w.g = field(fixed.g, 5);
    }

    // The sample of stage s at step t, held within the run.
    ptrdiff_t sampleOf(int s, int t) const { return t - s < 0 ? 0 : t - s < frames ? t - s : frames - 1; }

    // Which end of the run a step lies at: at the start (stages take their
    // first samples), at the end (stages are past their last), both (a run
    // shorter than the cascade) or neither.
    enum Ends { Middle = 0, Start = 1, End = 2, Both = 3 };

    // The steps at the ends of the run: stage t takes its first sample, so
    // its state at the start of the run; stage t - frames is past its last,
    // so its state is kept for the end.
    template <int E>
    ORVEL_WIDE ORVEL_INLINE void edge(int t) {
        const int first = (E & Start) != 0 && t < stages ? t : -1;
        const int done = (E & End) != 0 && t >= frames && t - frames < stages ? t - frames : -1;
        if ((E & Start) != 0 && first >= 0) {
            const Mask lanes = V::Lanes(1u << (first / H));
            for (int r = 0; r < H; ++r)
                if (first % H == r) {
                    W1[r] = V::Select(lanes, W1[r], start1[r]);
                    W2[r] = V::Select(lanes, W2[r], start2[r]);
                }
        }
        if ((E & End) != 0 && done >= 0) {
            const Mask lanes = V::Lanes(1u << (done / H));
            for (int r = 0; r < H; ++r)
                if (done % H == r) {
                    end1[r] = V::Select(lanes, end1[r], W1[r]);
                    end2[r] = V::Select(lanes, end2[r], W2[r]);
                }
        }
    }

    // The register of the last stage, chosen without indexing O, which
    // would leave the registers in memory.
    ORVEL_WIDE ORVEL_INLINE D output() const {
        D o = O[0];
        for (int r = 1; r < H; ++r)
            if (r == outReg) o = O[r];
        return o;
    }

    // Register r works in step t at ends E: one of its stages has a sample.
    // At the ends of the run a register without one is left out: its outputs
    // reach only stages without a sample, and its states are put right by edge().
    template <int E>
    ORVEL_INLINE bool works(int r, int t) const {
        return ((E & Start) == 0 || t >= r) && ((E & End) == 0 || t <= lastStep[r]);
    }

    template <int E>
    ORVEL_WIDE ORVEL_INLINE void step(int t) {
        if constexpr (E != Middle) edge<E>(t);
        const __m128d input = (E & End) == 0 || t < frames ? LoadFrame(io, t) : _mm_setzero_pd();
        const D in0 = V::Feed(input, O[H - 1]);
        for (int r = H - 1; r > 0; --r)
            if (works<E>(r, t)) O[r] = WideStep<V>(coefficients(r, t), W1[r], W2[r], O[r - 1], bandLanes[r]);
        if (works<E>(0, t)) O[0] = WideStep<V>(coefficients(0, t), W1[0], W2[0], in0, bandLanes[0]);
        if ((E & Start) == 0 || t >= lastStage)
            EmitFrame(io, t - lastStage, V::Slot(output(), outSlot), level);
        if constexpr (F == Feed::Gathered)
            for (int i = 0; i < varying; ++i) gather(C[varyingRegs[i]], varyingRegs[i], t + 1);
        if constexpr (F == Feed::Generated) generate<E != Middle>(t + 1);
    }

    ORVEL_WIDE void run() {
        const int steps = frames + lastStage;
        if (frames >= stages) {
            int t = 0;
            for (; t < stages; ++t) step<Start>(t);
            for (; t < frames; ++t) step<Middle>(t);
            for (; t < steps; ++t) step<End>(t);
        } else {
            for (int t = 0; t < steps; ++t) step<Both>(t);
        }
        edge<End>(steps);  // the last stage's last sample
        for (int r = 0; r < H; ++r) W1[r] = end1[r], W2[r] = end2[r];
    }
};

template <class V, int Registers, Feed F, int PreparedRegister = 0>
ORVEL_WIDE void RunWide(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* st, int cuts,
                        int bands, int stages) {
    WidePipeline<V, Registers, F, PreparedRegister> p(io, steps, frames, st, cuts, bands, stages);
    p.run();
    p.save(st);
}

// The wide pipelines of `Registers` registers: Generated, Gathered, Steady,
// then Prepared for each register.
using WideFn = void (*)(FrameIo&, WideRecord*, int, const CascadeStage*, int, int, int);
constexpr size_t GeneratedColumn = 0, GatheredColumn = 1, SteadyColumn = 2, PreparedColumn = 3;
template <class V, size_t Columns, int Registers, int... PreparedRegister>
constexpr std::array<WideFn, Columns> WideRow(std::integer_sequence<int, PreparedRegister...>) {
    std::array<WideFn, Columns> row{};
    row[GeneratedColumn] = &RunWide<V, Registers, Feed::Generated>;
    row[GatheredColumn] = &RunWide<V, Registers, Feed::Gathered>;
    row[SteadyColumn] = &RunWide<V, Registers, Feed::Steady>;
    ((row[PreparedColumn + size_t(PreparedRegister)] =
          &RunWide<V, Registers, Feed::Prepared, PreparedRegister>),
     ...);
    return row;
}
// Row i: the pipelines of i + 1 registers.
template <class V, size_t Columns, int... Row>
constexpr std::array<std::array<WideFn, Columns>, sizeof...(Row)> WideTable(
    std::integer_sequence<int, Row...>) {
    return {WideRow<V, Columns, Row + 1>(std::make_integer_sequence<int, Row + 1>())...};
}

// The pipeline that runs these stages, with V's registers (at most
// MaxRegisters of them).
template <class V, int MaxRegisters>
void RunWidePipeline(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* stages, int cuts,
                     int bands, int count) {
    static constexpr auto table =
        WideTable<V, PreparedColumn + MaxRegisters>(std::make_integer_sequence<int, MaxRegisters>());
    const int h = (count + V::Slots - 1) / V::Slots;
    int varying = 0, one = 0;
    bool generated = false;
    for (int r = 0; r < h; ++r) {
        bool varies = false;
        for (int s = r; s < count; s += h) varies = varies || stages[s].stride != 0;
        if (varies) ++varying, one = r;
    }
    for (int s = 0; s < count; ++s) generated = generated || stages[s].gliding != nullptr;
    const size_t column = generated      ? GeneratedColumn
                          : varying > 1  ? GatheredColumn
                          : varying == 0 ? SteadyColumn
                                         : PreparedColumn + size_t(one);
    table[size_t(h - 1)][column](io, steps, frames, stages, cuts, bands, count);
}

}  // namespace
}  // namespace orvel

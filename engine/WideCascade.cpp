/*
 * AVX2 register operations, two stages of both channels per __m256d, for the pipelines of
 * WidePipeline.h, which needs ORVEL_WIDE and Avx2 defined before its include.
 */
#include "engine/WideCascade.h"

#include <immintrin.h>

#include "engine/VectorTargets.h"

// WidePipeline.h's functions below are built for AVX2.
#define ORVEL_WIDE ORVEL_AVX2

namespace orvel {
namespace {

ORVEL_AVX2 ORVEL_INLINE __m256d Join(__m128d lo, __m128d hi) {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1);
}

// AVX2 registers: two stages each.
struct Avx2 {
    using D = __m256d;
    using Mask = __m256d;
    static constexpr int Slots = 2;

    static ORVEL_AVX2 ORVEL_INLINE D Gather(const double* const* p) {
        return Join(_mm_loadu_pd(p[0]), _mm_loadu_pd(p[1]));
    }
    static ORVEL_AVX2 ORVEL_INLINE Mask Lanes(unsigned slots) {
        // Bit k of slots fills slot k's two lanes: slots = 2 sets lanes 2 and 3 only.
        const long long lo = (slots & 1u) != 0 ? -1 : 0, hi = (slots & 2u) != 0 ? -1 : 0;
        return _mm256_castsi256_pd(_mm256_set_epi64x(hi, hi, lo, lo));
    }
    static ORVEL_AVX2 ORVEL_INLINE D Select(Mask m, D a, D b) { return _mm256_blendv_pd(a, b, m); }
    static ORVEL_AVX2 ORVEL_INLINE D Broadcast(const double* p) { return _mm256_broadcast_sd(p); }
    static ORVEL_AVX2 ORVEL_INLINE D Feed(__m128d input, D last) {
        // Slot 0 of last becomes slot 1; its slot 1 drops out.
        return Join(input, _mm256_castpd256_pd128(last));
    }
    static ORVEL_AVX2 ORVEL_INLINE __m128d Slot(D v, int k) {
        return k == 0 ? _mm256_castpd256_pd128(v) : _mm256_extractf128_pd(v, 1);
    }
};

}  // namespace
}  // namespace orvel

#include "engine/WidePipeline.h"

namespace orvel {

void RunWideCascade(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* stages, int cuts,
                    int bands, int count) {
    // Up to seven registers of two slots: count at most 14.
    RunWidePipeline<Avx2, 7>(io, steps, frames, stages, cuts, bands, count);
}

}  // namespace orvel

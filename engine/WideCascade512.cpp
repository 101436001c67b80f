/*
 * AVX-512 register operations, four stages of both channels per __m512d, for the pipelines of
 * WidePipeline.h; ORVEL_WIDE and Avx512 come before its include, so its functions are built for
 * AVX-512 with AVX2.
 */
#include <immintrin.h>

#include "engine/VectorTargets.h"
#include "engine/WideCascade.h"

#define ORVEL_WIDE ORVEL_AVX512

namespace orvel {
namespace {

// AVX-512 registers: four stages each.
struct Avx512 {
    using D = __m512d;
    using Mask = __mmask8;
    static constexpr int Slots = 4;

    // Joined by shuffles: the intrinsics that widen a register leave its
    // upper lanes undefined, which the compiler warns of.
    static ORVEL_AVX512 ORVEL_INLINE D Gather(const double* const* p) {
        const __m256d lo = __builtin_shufflevector(_mm_loadu_pd(p[0]), _mm_loadu_pd(p[1]), 0, 1, 2, 3);
        const __m256d hi = __builtin_shufflevector(_mm_loadu_pd(p[2]), _mm_loadu_pd(p[3]), 0, 1, 2, 3);
        return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
    }
    static ORVEL_AVX512 ORVEL_INLINE Mask Lanes(unsigned slots) {
        // Bit k of slots sets mask bits 2k and 2k + 1: slots = 5 (slots 0 and 2) gives 0x33.
        unsigned m = 0;
        for (int k = 0; k < Slots; ++k)
            if ((slots >> k) & 1u) m |= 3u << (2 * k);
        return Mask(m);
    }
    static ORVEL_AVX512 ORVEL_INLINE D Select(Mask m, D a, D b) { return _mm512_mask_blend_pd(m, a, b); }
    static ORVEL_AVX512 ORVEL_INLINE D Broadcast(const double* p) { return _mm512_set1_pd(*p); }
    static ORVEL_AVX512 ORVEL_INLINE D Feed(__m128d input, D last) {
        // The input pair is copied into every 128-bit block; only its lowest block is kept below.
        const __m512d in =
            _mm512_castps_pd(_mm512_maskz_broadcast_f32x4(__mmask16(0xFFFF), _mm_castpd_ps(input)));
        // Indices 8 to 13 are last's lanes 0 to 5, its slots 0 to 2, now slots 1 to 3.
        return __builtin_shufflevector(in, last, 0, 1, 8, 9, 10, 11, 12, 13);
    }
    static ORVEL_AVX512 ORVEL_INLINE __m128d Slot(D v, int k) {
        switch (k) {
        case 0: return __builtin_shufflevector(v, v, 0, 1);
        case 1: return __builtin_shufflevector(v, v, 2, 3);
        case 2: return __builtin_shufflevector(v, v, 4, 5);
        default: return __builtin_shufflevector(v, v, 6, 7);
        }
    }
};

}  // namespace
}  // namespace orvel

#include "engine/WidePipeline.h"

namespace orvel {

void RunWideCascade512(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* stages, int cuts,
                       int bands, int count) {
    // Up to four registers of four slots: count at most 16.
    RunWidePipeline<Avx512, 4>(io, steps, frames, stages, cuts, bands, count);
}

}  // namespace orvel

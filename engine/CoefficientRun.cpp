/*
 * Fills a run of stage records with gliding-section coefficients. Records computes
 * KindCoefficients on whole vectors of K and Q values, then on the leftover samples one at a time,
 * and puts each result into the chosen lanes. It is compiled at two widths, two doubles or four
 * with AVX2, and the wide flag picks one. The last sample's coefficients are returned to the
 * caller.
 */
#include "engine/CoefficientRun.h"

#include <immintrin.h>

#include <cstring>

#include "engine/SectionStep.h"

namespace orvel {
namespace {

typedef double Double2 __attribute__((vector_size(16)));
typedef double Double4 __attribute__((vector_size(32)));

// Width samples at a time in a vector Vec of Width doubles, the rest one at a time.
template <class Vec, int Width = sizeof(Vec) / sizeof(double)>
__attribute__((always_inline)) inline Biquad Records(SectionKind kind, const double* K, const double* Q,
                                                     const double* G, int n, unsigned lanes,
                                                     StageCoefficients* rec) {
    int m = 0;
    for (; m + Width <= n; m += Width) {
        // Without Q, every q lane is 1.0, the same as the scalar path's default.
        Vec k, q = Vec{} + 1.0;
        std::memcpy(&k, K + m, sizeof k);
        if (Q != nullptr) std::memcpy(&q, Q + m, sizeof q);
        const BiquadOf<Vec> c = KindCoefficients(kind, k, q);
        // Lane j of the vector result becomes the scalar Biquad of sample m + j.
        for (int j = 0; j < Width; ++j)
            Put(rec[m + j], Biquad{c.b0[j], c.b1[j], c.b2[j], c.a1[j], c.a2[j]},
                G != nullptr ? GainOffset(G[m + j]) : 0.0, lanes);
    }
    // For example, with n = 7, width 4 does one vector then three singles, and width 2 does three
    // vectors then one single.
    for (; m < n; ++m)
        Put(rec[m], KindCoefficients(kind, K[m], Q != nullptr ? Q[m] : 1.0),
            G != nullptr ? GainOffset(G[m]) : 0.0, lanes);
    // Reads back from a lane that was written: lanes 3 and lanes 1 read lane 0, and lanes 2 reads
    // lane 1.
    const int j = lanes == 3 ? 0 : int(lanes >> 1);
    const StageCoefficients& r = rec[n - 1];
    return {r.b0[j], r.b1[j], r.b2[j], r.a1[j], r.a2[j]};
}

// flatten inlines the whole computation here, giving a two-double-wide copy.
__attribute__((flatten)) Biquad RecordsNarrow(SectionKind kind, const double* K, const double* Q,
                                              const double* G, int n, unsigned lanes,
                                              StageCoefficients* rec) {
    return Records<Double2>(kind, K, Q, G, n, lanes, rec);
}

// This copy is compiled for AVX2, so wide must be true only on a CPU that has it.
__attribute__((target("avx2"), flatten)) Biquad RecordsWide(SectionKind kind, const double* K,
                                                            const double* Q, const double* G, int n,
                                                            unsigned lanes, StageCoefficients* rec) {
    return Records<Double4>(kind, K, Q, G, n, lanes, rec);
}

}  // namespace

Biquad SectionCoefficients(SectionKind kind, double K, double Q) { return KindCoefficients(kind, K, Q); }

Biquad CoefficientRecords(SectionKind kind, const double* K, const double* Q, const double* G, int n,
                          unsigned lanes, StageCoefficients* rec, bool wide) {
    // An empty run writes nothing and returns a zeroed Biquad, which also keeps rec[n - 1] from
    // being read.
    if (n <= 0) return {};
    return wide ? RecordsWide(kind, K, Q, G, n, lanes, rec) : RecordsNarrow(kind, K, Q, G, n, lanes, rec);
}

}  // namespace orvel

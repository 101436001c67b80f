// Coefficients of a gliding section for a run of samples, computed several
// samples at a time (two with SSE2, four with AVX2) with the same operations
// as one at a time, and written straight into the cascade's stage records.
#pragma once

#include "engine/Cascade.h"
#include "engine/Coefficients.h"
#include "engine/SectionStep.h"

namespace orvel {

enum class SectionKind { Peak, LowPass, HighPass, LowPassFirstOrder, HighPassFirstOrder };

// The coefficients of a section of `kind` (Q unused by the first-order kinds).
template <class T>
__attribute__((always_inline)) inline BiquadOf<T> KindCoefficients(SectionKind kind, T K, T Q) {
    switch (kind) {
    case SectionKind::Peak: return PeakCoefficients(K, Q);
    case SectionKind::LowPass: return LowPassCoefficients(K, Q);
    case SectionKind::HighPass: return HighPassCoefficients(K, Q);
    case SectionKind::LowPassFirstOrder: return LowPassFirstOrder(K);
    default: return HighPassFirstOrder(K);
    }
}

// For m < n: the coefficients of `kind` from K[m] and Q[m] (Q unused by the
// first-order kinds) and the offset of the gain G[m] (0 without G) go to the lanes
// `lanes` (bit L: lane L) of rec[m]. Answers the coefficients of sample n - 1.
Biquad CoefficientRecords(SectionKind kind, const double* K, const double* Q, const double* G, int n,
                          unsigned lanes, StageCoefficients* rec, bool wide);

// Writes value v of sample j into the lanes of field f of a record.
__attribute__((always_inline)) inline void Put(double (&f)[2], double v, unsigned lanes) {
    if (lanes == 3) {
        f[0] = v, f[1] = v;
    } else {
        f[lanes >> 1] = v;
    }
}

__attribute__((always_inline)) inline void Put(StageCoefficients& r, const Biquad& c, double g,
                                               unsigned lanes) {
    Put(r.b0, c.b0, lanes), Put(r.b1, c.b1, lanes), Put(r.b2, c.b2, lanes);
    Put(r.a1, c.a1, lanes), Put(r.a2, c.a2, lanes), Put(r.g, g, lanes);
}

// Coefficients c and the offset of gain G into the lanes `lanes` of rec[0..n-1].
inline void FillRecords(const Biquad& c, double G, unsigned lanes, StageCoefficients* rec, int n) {
    for (int m = 0; m < n; ++m) Put(rec[m], c, GainOffset(G), lanes);
}

// The coefficients of `kind` for one sample.
Biquad SectionCoefficients(SectionKind kind, double K, double Q);

}  // namespace orvel

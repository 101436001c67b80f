// Coefficients of a gliding section for a run of samples, computed two
// samples at a time (SSE2) with the same operations as one at a time.
#pragma once

#include "Coefficients.h"

namespace orvel {

enum class SectionKind { Peak, LowPass, HighPass, LowPassFirstOrder, HighPassFirstOrder };

// out[m] = coefficients of `kind` from K[m] and Q[m] (Q unused by first-order kinds), m < n.
void CoefficientRun(SectionKind kind, const double* K, const double* Q, int n, Biquad* out);

// The same for one sample.
Biquad SectionCoefficients(SectionKind kind, double K, double Q);

}  // namespace orvel

#include "CoefficientRun.h"

#include <cstring>

namespace orvel {
namespace {

typedef double Double2 __attribute__((vector_size(16)));

template <class T>
BiquadOf<T> Compute(SectionKind kind, T K, T Q) {
    switch (kind) {
    case SectionKind::Peak: return PeakCoefficients(K, Q);
    case SectionKind::LowPass: return LowPassCoefficients(K, Q);
    case SectionKind::HighPass: return HighPassCoefficients(K, Q);
    case SectionKind::LowPassFirstOrder: return LowPassFirstOrder(K);
    default: return HighPassFirstOrder(K);
    }
}

Double2 Load2(const double* p) {
    Double2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

Biquad SectionCoefficients(SectionKind kind, double K, double Q) { return Compute(kind, K, Q); }

void CoefficientRun(SectionKind kind, const double* K, const double* Q, int n, Biquad* out) {
    static const double Unused[2] = {1.0, 1.0};
    int m = 0;
    for (; m + 2 <= n; m += 2) {
        const BiquadOf<Double2> c = Compute(kind, Load2(K + m), Q != nullptr ? Load2(Q + m) : Load2(Unused));
        for (int j = 0; j < 2; ++j) out[m + j] = {c.b0[j], c.b1[j], c.b2[j], c.a1[j], c.a2[j]};
    }
    for (; m < n; ++m) out[m] = Compute(kind, K[m], Q != nullptr ? Q[m] : 1.0);
}

}  // namespace orvel

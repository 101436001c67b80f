/*
 * Defines the design rules that need the math library, and checks the constexpr step mappings at
 * compile time against worked values.
 */
#include "model/DesignRules.h"

#include <cmath>

namespace orvel {

// Ties round to even: 0.875 gives (1 - 0.875) x 4 = 0.5, step 0; 0.625 gives 1.5, step 2.
static_assert(SlopeStep(0.875f) == 0 && SlopeStep(0.625f) == 2 && SlopeStep(0.0f) == 4);
static_assert(TypeStep(0.33f) == 2 && TypeStep(1.0f) == 0 && RoundEven(-2.5) == -2);
static_assert(CutOrder(1.0f) == 8 && CutOrder(0.25f) == 1 && CutOrder(0.0f) == 0);

double CutQualityScale(int order, double Q) {
    const double r = Q / ReferenceQ;
    // Order 8 takes the fourth root: Q = 1.414 gives r = 2 and a scale of about 1.189; any other
    // order returns r unchanged.
    if (order == 8) return std::sqrt(std::sqrt(r));
    if (order == 4) return std::sqrt(r);
    return r;
}

double TypedQuality(double Q, double G, int type) {
    switch (type) {
    case 0: return G < 1.0 ? Q * G : Q;
    case 1: return Q;
    case 2: return Q * std::sqrt(G / 10.0);
    // Every type other than 0, 1 and 2 falls here.
    default: return G > 1.0 ? Q * G / 10.0 : Q / 10.0;
    }
}

double ShelfQuality(double S, double G) { return G < 1.0 ? S / std::sqrt(G) : S; }

double LowShelfCorner(double f, double S, double G) {
    return std::pow(10.0 / G, 0.25) * (ReferenceQ * f / S);
}

double HighShelfGainShift(double G) { return std::pow(G / 10.0, 0.25); }

double HighShelfCorner(double f, double S, double G) { return f * HighShelfGainShift(G) * S / ReferenceQ; }

}  // namespace orvel

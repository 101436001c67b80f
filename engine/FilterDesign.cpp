#include "engine/FilterDesign.h"

#include <cmath>
#include <numbers>

namespace orvel {

double ClampToNyquist(double f, double fs) { return fs / f < 2.205 ? fs / 2.205 : f; }

double CutoffWarp(double f, double fs) {
    f = ClampToNyquist(f, fs);
    const double x = 2.0 * std::numbers::pi * f * (1.0 / fs) * 0.5;
    return std::cos(x) / std::sin(x);
}

namespace {

// 2 fs tan(pi f / fs), the prewarped angular frequency.
double Prewarp(double f, double fs) {
    const double x = std::numbers::pi * f / fs;
    return std::sin(x) * (2.0 * fs) / std::cos(x);
}

}  // namespace

SectionTargets PeakDesign(double f, double Q, double G, int type, double fs) {
    Q = TypedQuality(Q, G, type);
    f = ClampToNyquist(f, fs);
    // Band edges geometric about f with width f / Q.
    const double bw = f / Q;
    const double fHi = (std::sqrt(bw * bw + 4.0 * f * f) + bw) / 2.0;
    const double fLo = fHi - bw;
    const double W0 = Prewarp(f, fs);
    const double WLo = Prewarp(fLo, fs);
    // This quality keeps the lower band edge exact after the bilinear transform.
    return {2.0 * fs / W0, 1.0 / (W0 / WLo - WLo / W0)};
}

SectionTargets LowShelfDesign(double f, double S, double G, double fs) {
    return {CutoffWarp(LowShelfCorner(f, S, G), fs), ShelfQuality(S, G)};
}

SectionTargets HighShelfDesign(double f, double S, double G, double fs) {
    f = ClampToNyquist(f, fs);
    // The cotangent of a third of the angle, divided by 3.
    const double a = (2.0 * std::numbers::pi * f * S / ReferenceQ / 3.0) * (1.0 / fs) * 0.5;
    return {(std::cos(a) / std::sin(a)) / 3.0 / HighShelfGainShift(G), ShelfQuality(S, G)};
}

}  // namespace orvel

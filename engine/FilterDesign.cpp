#include "FilterDesign.h"

#include <cmath>
#include <numbers>

#include "ParamTables.h"

namespace orvel {

double LinearGain(double v) { return 0.1 * std::pow(100.0, v); }

double ExponentialValue(int k, double v) {
    const double lo = ParamMin[k];
    const double hi = ParamMax[k];
    return lo * std::pow(hi / lo, v);
}

double LinearValue(int k, double v) {
    const double lo = ParamMin[k];
    const double hi = ParamMax[k];
    return lo + (hi - lo) * v;
}

double ShelfSlope(double v) { return 0.657 * v + 0.05; }

int CutOrder(float v) {
    constexpr int Orders[5] = {8, 4, 2, 1, 0};
    const int step = SlopeStep(v);
    return Orders[step < 0 ? 0 : step > 4 ? 4 : step];
}

double ClampToNyquist(double f, double fs) { return fs / f < 2.205 ? fs / 2.205 : f; }

double CutoffWarp(double f, double fs) {
    f = ClampToNyquist(f, fs);
    const double x = 2.0 * std::numbers::pi * f * (1.0 / fs) * 0.5;
    return std::cos(x) / std::sin(x);
}

namespace {

// Quality of a peaking band after the EQ type's dependence on gain.
double TypedQuality(double Q, double G, int type) {
    switch (type) {
    case 0: return G < 1.0 ? Q * G : Q;
    case 1: return Q;
    case 2: return Q * std::sqrt(G / 10.0);
    default: return G > 1.0 ? Q * G / 10.0 : Q / 10.0;
    }
}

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
    const double corner = std::pow(10.0 / G, 0.25) * (0.707 * f / S);
    if (G < 1.0) S = S / std::sqrt(G);
    return {CutoffWarp(corner, fs), S};
}

SectionTargets HighShelfDesign(double f, double S, double G, double fs) {
    f = ClampToNyquist(f, fs);
    // The cotangent of a third of the angle, divided by 3.
    const double a = (2.0 * std::numbers::pi * f * S / 0.707 / 3.0) * (1.0 / fs) * 0.5;
    if (G < 1.0) S = S / std::sqrt(G);
    return {(std::cos(a) / std::sin(a)) / 3.0 / std::pow(G / 10.0, 0.25), S};
}

double CutQualityScale(int order, double Q) {
    const double r = Q / 0.707;
    if (order == 8) return std::sqrt(std::sqrt(r));
    if (order == 4) return std::sqrt(r);
    return r;
}

}  // namespace orvel

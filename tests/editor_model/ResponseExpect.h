// The documented analog prototypes, evaluated here with complex arithmetic
// independently of the display code, and the parameter sets that select them.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace response_expect {

using C = std::complex<double>;

// Stereo and mono parameter indices (channel block, then shared block).
enum Index {
    Gain1 = 0,
    GainOut = 5,
    FLowCut = 6,
    Freq1 = 7,
    Freq3 = 9,
    Freq5 = 11,
    FHighCut = 12,
    QLowCut = 13,
    Q1 = 14,
    Q3 = 16,
    Q5 = 18,
    QHighCut = 19,
    LowShelv = 20,
    HighShelv = 21,
    On1 = 22,
    On3 = 24,
    On5 = 26,
    LowSlope = 27,
    HighSlope = 28,
    EQType = 29,
};
// Shared indices of the dual build are 20 higher.
constexpr int DualShift = 20;

// Physical values from the normalised value v; gains in dB are float values, as every mapped value.
inline double GainDb(float v) { return static_cast<float>(-20.0 + 40.0 * v); }
inline double Linear(double db) { return std::pow(10.0, db / 20.0); }
inline double Exponential(double lo, double hi, float v) { return lo * std::pow(hi / lo, double(v)); }
inline double CutQ(float v) { return 0.5 + 1.5 * v; }
inline double PeakQ(float v) { return Exponential(0.5, 20.0, v); }
inline double ShelfS(float v) { return 0.657 * v + 0.05; }

// Slope values of the selector lamps: 48, 24, 12, 6 dB/oct and off.
constexpr float Slope48 = 1.0f, Slope24 = 0.75f, Slope12 = 0.5f, Slope6 = 0.25f, SlopeOff = 0.0f;
// EQ type values "Type1" .. "Type4".
constexpr float TypeValue[4] = {1.0f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f};

// Qualities of the second-order sections of a cut of `order` with set quality Q.
inline std::vector<double> CutQualities(int order, double q) {
    if (order == 2) return {q};
    if (order == 4) {
        const double m = std::sqrt(q / 0.707);
        return {0.5412 * m, 1.30654 * m};
    }
    const double m = std::pow(q / 0.707, 0.25);
    return {0.50979 * m, 0.60134 * m, 0.89998 * m, 2.56292 * m};
}

// |H| of a high-pass (low cut) or low-pass (high cut) of `order` at f.
inline double CutMagnitude(bool highPass, int order, double fc, double q, double f) {
    const C s(0.0, f / fc);
    if (order == 1) return std::abs((highPass ? s : C(1.0)) / (s + 1.0));
    double m = 1.0;
    for (double qi : CutQualities(order, q))
        m *= std::abs((highPass ? s * s : C(1.0)) / (s * s + s / qi + 1.0));
    return m;
}

// Low shelf (s^2 + s/q + G)/(s^2 + s/q + 1), high shelf (G s^2 + s/q + 1)/(s^2 + s/q + 1), s = j f/F.
inline double ShelfMagnitude(bool low, double f, double corner, double g, double q) {
    const C s(0.0, f / corner);
    const C den = s * s + s / q + 1.0;
    return std::abs((low ? s * s + s / q + g : g * s * s + s / q + 1.0) / den);
}

// Moved shelf corner and shelf quality.
inline double LowShelfCorner(double fc, double g, double s) {
    return fc * std::pow(10.0 / g, 0.25) * 0.707 / s;
}
inline double HighShelfCorner(double fc, double g, double s) {
    return fc * std::pow(g / 10.0, 0.25) * s / 0.707;
}
inline double ShelfQ(double g, double s) { return g > 1.0 ? s : s / std::sqrt(g); }

// The EQ types' bandwidth table, as data: for a boost (G > 1) and for a cut or
// 0 dB (G <= 1), q = Q x G^power x factor.
struct TypeRule {
    double power, factor;
};
inline const TypeRule EQTypeTable[4][2] = {
    // boost                       cut or 0 dB
    {{0.0, 1.0}, {1.0, 1.0}},                                      // "Type1": Q; Q x G
    {{0.0, 1.0}, {0.0, 1.0}},                                      // "Type2": Q; Q
    {{0.5, 1.0 / std::sqrt(10.0)}, {0.5, 1.0 / std::sqrt(10.0)}},  // "Type3": Q x sqrt(G / 10)
    {{1.0, 0.1}, {0.0, 0.1}},                                      // "Type4": Q x G / 10; Q / 10
};
inline double TypedQ(int type, double q, double g) {
    const TypeRule& r = EQTypeTable[type][g > 1.0 ? 0 : 1];
    return q * std::pow(g, r.power) * r.factor;
}

// (s^2 + s G/q + 1)/(s^2 + s/q + 1), s = j f/fc.
inline double PeakMagnitude(double f, double fc, double g, double q) {
    const C s(0.0, f / fc);
    return std::abs((s * s + s * g / q + 1.0) / (s * s + s / q + 1.0));
}

// The display grid: 300 points from min, each the float product of the last and the ratio.
inline std::vector<float> Grid(float minHz, float maxHz) {
    const float ratio = static_cast<float>(std::exp(std::log(double(maxHz) / minHz) / 299.0));
    std::vector<float> grid{minHz};
    while (grid.size() < 300) grid.push_back(grid.back() * ratio);
    return grid;
}

// Index of the grid point nearest to fc by |fc/f - 1|, the first of equals.
inline int Nearest(const std::vector<float>& grid, double fc) {
    int best = 0;
    for (int i = 1; i < int(grid.size()); ++i)
        if (std::fabs(fc / grid[i] - 1.0) < std::fabs(fc / grid[best] - 1.0)) best = i;
    return best;
}

}  // namespace response_expect

// The rules that turn stepped parameters and set values into filter shapes,
// shared by the engine's filter design and the editor's response curves.
#pragma once

#include "model/ParamLayout.h"

namespace orvel {

// What a band is: a peak, or at an end a shelf while that end's switch is on.
enum class BandShape { Peak, LowShelf, HighShelf };
constexpr BandShape ShapeOfBand(int band, bool lowShelfOn, bool highShelfOn) {
    if (band == LowShelfBand && lowShelfOn) return BandShape::LowShelf;
    if (band == HighShelfBand && highShelfOn) return BandShape::HighShelf;
    return BandShape::Peak;
}
// The band is a shelf when its switch is on (its quality then sets the shelf's slope).
constexpr bool CanBeShelf(int band) { return ShapeOfBand(band, true, true) != BandShape::Peak; }

// Rounds to the nearest integer, ties to even, whatever the rounding mode.
constexpr int RoundEven(double x) {
    double f = static_cast<double>(static_cast<long long>(x));
    if (f > x) f -= 1.0;  // floor for negative x
    const double d = x - f;
    long long n = static_cast<long long>(f);
    if (d > 0.5 || (d == 0.5 && (n % 2 != 0))) ++n;
    return static_cast<int>(n);
}

// Steps of the stepped parameters: a value v (0..1) is step Round((1 - v) x (steps - 1)).
constexpr int SlopeSteps = 5;  // "48dB/Oct", "24dB/Oct", "12dB/Oct", "6dB/Oct", "OFF"
constexpr int TypeSteps = 4;   // "Type1" .. "Type4"
constexpr int StepOf(float v, int steps) { return RoundEven((1.0 - static_cast<double>(v)) * (steps - 1)); }
// The value that selects a step: the inverse of StepOf.
constexpr float StepValue(int step, int steps) { return static_cast<float>(1.0 - step / double(steps - 1)); }
constexpr int SlopeStep(float v) { return StepOf(v, SlopeSteps); }
constexpr int TypeStep(float v) { return StepOf(v, TypeSteps); }
// A switch is on above one half.
constexpr bool SwitchOn(float v) { return v > 0.5f; }

// Order of a cut for its slope step: 8, 4, 2, 1, 0 (off).
constexpr int CutOrderOfStep(int step) {
    constexpr int Orders[SlopeSteps] = {8, 4, 2, 1, 0};
    return Orders[step < 0 ? 0 : step >= SlopeSteps ? SlopeSteps - 1 : step];
}
constexpr int CutOrder(float v) { return CutOrderOfStep(SlopeStep(v)); }

// Quality of each second-order section of a Butterworth cut; row = order / 2 - 1.
inline constexpr double ButterworthQ[4][4] = {
    {0.70711, 0.0, 0.0, 0.0},
    {0.5412, 1.30654, 0.0, 0.0},
    {0.0, 0.0, 0.0, 0.0},
    {0.50979, 0.60134, 0.89998, 2.56292},
};

// Sections of a cut of `order`: none when off, one first-order section at 1,
// order / 2 second-order sections otherwise.
constexpr int CutSections(int order) { return order == 1 ? 1 : order / 2; }

// Quality of section i of a cut of order 2, 4 or 8 from its quality scale J.
constexpr double CutSectionQ(int order, int i, double J) { return ButterworthQ[order / 2 - 1][i] * J; }

// The quality that a cut's set Q and the shelves' slope are measured against.
constexpr double ReferenceQ = 0.707;

// Scale J of every section quality of a cut of order 2, 4 or 8 for the set
// quality Q: (Q / 0.707) to the power 1, 1/2 or 1/4.
double CutQualityScale(int order, double Q);

// Quality of a peaking band after the EQ type (step 0..3) for linear gain G.
double TypedQuality(double Q, double G, int type);

// A shelf's quality: its slope value S, widened by 1 / sqrt(G) for a cut.
double ShelfQuality(double S, double G);
// A low shelf's corner: f moved by gain and slope, (10 / G)^(1/4) x 0.707 f / S.
double LowShelfCorner(double f, double S, double G);
// The gain's factor on a high shelf's corner, (G / 10)^(1/4).
double HighShelfGainShift(double G);
// A high shelf's corner as its analog prototype has it: f (G / 10)^(1/4) S / 0.707.
// (The digital design takes the cotangent of a third of this angle.)
double HighShelfCorner(double f, double S, double G);

}  // namespace orvel

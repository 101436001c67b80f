// Section curves against the analog prototypes, and the peak marker.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/response/PeakMarker.h"
#include "editor/response/ResponseCurves.h"
#include "editor/response/SectionMagnitude.h"
#include "model/BuildSettings.h"
#include "tests/editor_model/ResponseExpect.h"

namespace {

using namespace response_expect;
using orvel::DualBuild;
using orvel::ResponseCurves;
using orvel::StereoBuild;

using Values = std::vector<std::pair<int, float>>;

// Every parameter starts at 0; a later pair with the same index overwrites an earlier one.
std::vector<float> StereoSet(const Values& values) {
    std::vector<float> set(StereoBuild::NumParams, 0.0f);
    for (auto [index, v] : values) set[index] = v;
    return set;
}

// Compares a curve with the expected magnitude at every grid point, within
// `toleranceDb`; `peak` (if not negative) must hold exactly `peakGain` instead.
void ExpectCurve(const float* curve, const std::vector<float>& grid,
                 const std::function<double(double)>& expected, const std::string& name, int peak = -1,
                 float peakGain = 0.0f, double toleranceDb = 1e-4) {
    // The error is measured in dB, so the tolerance is relative. The default 1e-4 dB allows a
    // ratio of about 1 ± 1.15e-5, whatever the magnitude.
    for (int i = 0; i < 300; ++i) {
        // The marker point is compared exactly, since it is set to the gain instead of being
        // computed.
        if (i == peak) {
            EXPECT_EQ(curve[i], peakGain) << name << " marker at point " << i;
            continue;
        }
        const double want = expected(grid[i]);
        ASSERT_NEAR(20.0 * std::log10(curve[i] / want), 0.0, toleranceDb)
            << name << " at " << grid[i] << " Hz";
    }
}

// Each slope setting must turn both cuts into the analog cut of the listed order, on the full 10
// Hz..20 kHz grid.
TEST(CurveShape, CutsOfEveryOrderBothSides) {
    const float fLow = 0.5f, qLow = 0.3f, fHigh = 0.4f, qHigh = 0.8f;
    const struct {
        float slope;
        int order;
    } slopes[] = {{Slope48, 8}, {Slope24, 4}, {Slope12, 2}, {Slope6, 1}};
    const auto grid = Grid(10.0f, 20000.0f);
    for (const auto& s : slopes) {
        const auto set = StereoSet({{FLowCut, fLow},
                                    {QLowCut, qLow},
                                    {FHighCut, fHigh},
                                    {QHighCut, qHigh},
                                    {LowSlope, s.slope},
                                    {HighSlope, s.slope}});
        ResponseCurves<StereoBuild> rc;
        rc.CalculateAll(set.data());
        // The low-cut corner maps its value onto 20..1000 Hz and the high-cut corner onto
        // 1000..20000 Hz.
        const double fcLow = Exponential(20, 1000, fLow), fcHigh = Exponential(1000, 20000, fHigh);
        ExpectCurve(
            rc.ResponseCurve[0], grid,
            [&](double f) { return CutMagnitude(true, s.order, fcLow, CutQ(qLow), f); },
            "low cut order " + std::to_string(s.order));
        ExpectCurve(
            rc.ResponseCurve[6], grid,
            [&](double f) { return CutMagnitude(false, s.order, fcHigh, CutQ(qHigh), f); },
            "high cut order " + std::to_string(s.order));
    }
}

TEST(CurveShape, PeaksUnderEveryTypeBoostAndCut) {
    const float freq = 0.5f, q = 0.4f;
    // The four gains cover boosts and cuts at mid and full scale. Each is run under all four
    // types, because TypedQ makes the bandwidth depend on type and gain.
    for (float gain : {0.8125f, 0.1875f, 0.0f, 1.0f}) {  // +12.5, -12.5, -20, +20 dB
        for (int type = 0; type < 4; ++type) {
            const auto set = StereoSet(
                {{On3, 1.0f}, {Freq3, freq}, {Q3, q}, {Gain1 + 2, gain}, {EQType, TypeValue[type]}});
            ResponseCurves<StereoBuild> rc;
            // Only curve 3 is computed here; the other curves stay untouched.
            rc.CalculateResponse(3, set.data());
            const auto grid = Grid(10.0f, 20000.0f);
            const double fc = Exponential(150, 6000, freq), g = Linear(GainDb(gain));
            const double bw = TypedQ(type, PeakQ(q), g);
            ExpectCurve(
                rc.ResponseCurve[3], grid, [&](double f) { return PeakMagnitude(f, fc, g, bw); },
                "peak type " + std::to_string(type + 1) + " gain " + std::to_string(gain), Nearest(grid, fc),
                static_cast<float>(g));
        }
    }
}

TEST(CurveShape, ShelvesBoostAndCut) {
    for (float gain : {0.8125f, 0.1875f, 1.0f}) {
        const float freq = 0.5f, slope = 0.71f;
        const auto set = StereoSet({{On1, 1.0f},
                                    {On5, 1.0f},
                                    {LowShelv, 1.0f},
                                    {HighShelv, 1.0f},
                                    {Freq1, freq},
                                    {Freq5, freq},
                                    {Q1, slope},
                                    {Q5, slope},
                                    {Gain1, gain},
                                    {Gain1 + 4, gain},
                                    {EQType, TypeValue[0]}});
        ResponseCurves<StereoBuild> rc;
        rc.CalculateAll(set.data());
        const auto grid = Grid(10.0f, 20000.0f);
        // The expected shelf uses a quality derived from both gain and slope, and the corners are
        // shifted by gain and slope from the raw frequencies. A corner taken straight from
        // Exponential would not match.
        const double g = Linear(GainDb(gain)), s = ShelfS(slope), q = ShelfQ(g, s);
        const double lowCorner = LowShelfCorner(Exponential(20, 400, freq), g, s);
        const double highCorner = HighShelfCorner(Exponential(2000, 20000, freq), g, s);
        ExpectCurve(
            rc.ResponseCurve[1], grid, [&](double f) { return ShelfMagnitude(true, f, lowCorner, g, q); },
            "low shelf gain " + std::to_string(gain));
        ExpectCurve(
            rc.ResponseCurve[5], grid, [&](double f) { return ShelfMagnitude(false, f, highCorner, g, q); },
            "high shelf gain " + std::to_string(gain));
    }
}

// Flat cases are checked with ASSERT_EQ, not a tolerance: a 0 dB or disabled section must hold
// exactly 1.0f at all 300 points of all seven curves.
TEST(CurveShape, FlatCasesHoldExactlyOne) {
    const Values flat[] = {
        {},  // everything off
        // bands off whatever their gains; cuts off whatever their corners
        {{Gain1, 1.0f}, {Gain1 + 2, 0.0f}, {FLowCut, 1.0f}, {QLowCut, 1.0f}, {FHighCut, 0.0f}},
        // peaks at 0 dB under every type and Q
        {{On3, 1.0f}, {Gain1 + 2, 0.5f}, {Q3, 1.0f}, {EQType, TypeValue[0]}},
        {{On3, 1.0f}, {Gain1 + 2, 0.5f}, {Q3, 0.0f}, {EQType, TypeValue[3]}},
        {{On3, 1.0f}, {Gain1 + 2, 0.5f}, {Q3, 0.3f}, {EQType, TypeValue[2]}},
        // shelves at 0 dB
        {{On1, 1.0f}, {LowShelv, 1.0f}, {Gain1, 0.5f}, {On5, 1.0f}, {HighShelv, 1.0f}, {Gain1 + 4, 0.5f}},
    };
    for (const auto& values : flat) {
        const auto set = StereoSet(values);
        ResponseCurves<StereoBuild> rc;
        rc.CalculateAll(set.data());
        // Seven curves is the single-set count: two cuts plus five bands.
        for (int c = 0; c < 7; ++c)
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ(rc.ResponseCurve[c][i], 1.0f) << "curve " << c << " point " << i;
    }
}

// With a 6 dB/oct slope, QLowCut values of 0 and 1 must give bit-identical curves.
TEST(CurveShape, FirstOrderCutIgnoresItsQ) {
    ResponseCurves<StereoBuild> a, b;
    a.CalculateResponse(0, StereoSet({{LowSlope, Slope6}, {FLowCut, 0.5f}, {QLowCut, 0.0f}}).data());
    b.CalculateResponse(0, StereoSet({{LowSlope, Slope6}, {FLowCut, 0.5f}, {QLowCut, 1.0f}}).data());
    for (int i = 0; i < 300; ++i) ASSERT_EQ(a.ResponseCurve[0][i], b.ResponseCurve[0][i]);
}

// Band parameters of the right channel sit 20 above the left ones, the shared parameters sit
// DualShift above, and the right curves are the left curve numbers plus 7.
TEST(CurveShape, DualRightChannelReadsTheRightBlock) {
    std::vector<float> set(DualBuild::NumParams, 0.0f);
    set[On3 + DualShift] = 1.0f;
    set[EQType + DualShift] = TypeValue[1];
    // Both channels' band 3 gets distinct frequency, gain and Q, so a right curve that read the
    // left block would fail.
    set[Freq3] = 0.2f, set[Gain1 + 2] = 0.8f, set[Q3] = 0.4f;                 // left band 3
    set[Freq3 + 20] = 0.7f, set[Gain1 + 2 + 20] = 0.1f, set[Q3 + 20] = 0.6f;  // right band 3
    set[HighSlope + DualShift] = Slope24, set[FHighCut + 20] = 0.3f, set[QHighCut + 20] = 0.5f;
    ResponseCurves<DualBuild> rc;
    rc.CalculateAll(set.data());
    const auto grid = Grid(10.0f, 20000.0f);
    for (int channel = 0; channel < 2; ++channel) {
        const int at = 20 * channel;
        // at is 0 for the left block and 20 for the right; the curve number is 3 + 7 * channel,
        // giving 3 or 10.
        const double fc = Exponential(150, 6000, set[Freq3 + at]), g = Linear(GainDb(set[Gain1 + 2 + at]));
        const double q = PeakQ(set[Q3 + at]);
        ExpectCurve(
            rc.ResponseCurve[3 + 7 * channel], grid, [&](double f) { return PeakMagnitude(f, fc, g, q); },
            "band 3 of channel " + std::to_string(channel), Nearest(grid, fc), static_cast<float>(g));
    }
    // 0.3 is the value written to FHighCut + 20, so this corner belongs to the right channel
    // alone.
    const double fcHigh = Exponential(1000, 20000, 0.3f);
    ExpectCurve(
        rc.ResponseCurve[13], grid, [&](double f) { return CutMagnitude(false, 4, fcHigh, CutQ(0.5f), f); },
        "right high cut");
    // The slope is shared: the left high cut has the same order with its own corner and Q.
    ExpectCurve(
        rc.ResponseCurve[6], grid, [&](double f) { return CutMagnitude(false, 4, 1000.0, 0.5, f); },
        "left high cut");
}

TEST(CurveShape, ButterworthCutsAtQ0707) {
    // QLowCut 0.707: the cascades are Butterworth, 1/sqrt(1 + (fc/f)^(2n)), to the rounding of the tabled
    // qualities.
    const float qv = static_cast<float>((0.707 - 0.5) / 1.5);
    const double fc = Exponential(20, 1000, 0.5f);
    const auto grid = Grid(10.0f, 20000.0f);
    for (auto [slope, order] : {std::pair{Slope12, 2}, {Slope24, 4}, {Slope48, 8}}) {
        ResponseCurves<StereoBuild> rc;
        rc.CalculateResponse(0, StereoSet({{LowSlope, slope}, {FLowCut, 0.5f}, {QLowCut, qv}}).data());
        // The tolerance is widened to 0.01 dB because 0.707 only approximates the exact
        // Butterworth qualities.
        ExpectCurve(
            rc.ResponseCurve[0], grid,
            [&](double f) { return 1.0 / std::sqrt(1.0 + std::pow(fc / f, 2 * order)); },
            "Butterworth order " + std::to_string(order), -1, 0.0f, 0.01);
    }
}

// AnalogMagnitude, cast to float, must equal the stored points exactly, not just nearly.
TEST(AnalogMagnitude, MatchesTheCurveAtItsGridPoints) {
    // The comparison with the engine uses this function; it must be what the curves hold, minus the marker.
    const auto set = StereoSet({{On3, 1.0f},
                                {Freq3, 0.5f},
                                {Q3, 0.4f},
                                {Gain1 + 2, 0.8125f},
                                {LowSlope, Slope24},
                                {FLowCut, 0.3f},
                                {EQType, TypeValue[0]}});
    ResponseCurves<StereoBuild> rc;
    rc.CalculateAll(set.data());
    const auto grid = Grid(10.0f, 20000.0f);
    const int marker = Nearest(grid, Exponential(150, 6000, 0.5f));
    // Curve 0 has no marker, so only curve 3 skips its marker point.
    for (int curve : {0, 3}) {
        for (int i = 0; i < 300; ++i) {
            if (curve == 3 && i == marker) continue;
            ASSERT_EQ(rc.ResponseCurve[curve][i],
                      static_cast<float>(orvel::AnalogMagnitude<StereoBuild>(curve, set.data(), grid[i])));
        }
    }
}

// Three cases are traced with a target of 5. The first sequence is nearest at index 0, and the
// second reaches 5 at index 299; both edge points give -1. The inner sequence reaches 5 at index
// 100.
TEST(PeakMarker, NearestInnerPointFirstOfEquals) {
    orvel::PeakMarker tie(1.5);
    tie.Offer(1, 1.0f);  // distance 0.5
    tie.Offer(2, 3.0f);  // distance 0.5 as well: the first stays
    EXPECT_EQ(tie.InnerIndex(300), 1);

    orvel::PeakMarker first(5.0), last(5.0), inner(5.0);
    for (int i = 0; i < 300; ++i) {
        first.Offer(i, 5.0f + i);
        last.Offer(i, 5.0f - 0.01f * (299 - i));
        inner.Offer(i, 4.0f + 0.01f * i);
    }
    EXPECT_EQ(first.InnerIndex(300), -1);
    EXPECT_EQ(last.InnerIndex(300), -1);
    EXPECT_EQ(inner.InnerIndex(300), 100);
}

TEST(PeakMarker, NotSetAtTheEdgesOfTheRange) {
    // Band 3 at 948.7 Hz, +12.5 dB: with the range above it the nearest point is the first,
    // with the range below it the last; neither is raised to the gain.
    const auto set =
        StereoSet({{On3, 1.0f}, {Freq3, 0.5f}, {Q3, 0.4f}, {Gain1 + 2, 0.8125f}, {EQType, TypeValue[1]}});
    const double fc = Exponential(150, 6000, 0.5f), g = Linear(12.5), q = PeakQ(0.4f);
    // Both zoomed ranges exclude the corner, so the nearest grid point lies on an edge. The curve
    // must then be pure analog magnitude everywhere.
    for (auto [lo, hi] : {std::pair{2000.0f, 20000.0f}, {10.0f, 500.0f}}) {
        ResponseCurves<StereoBuild> rc;
        rc.Range.Zoom(lo, hi);
        rc.CalculateResponse(3, set.data());
        const auto grid = Grid(lo, hi);
        ExpectCurve(
            rc.ResponseCurve[3], grid, [&](double f) { return PeakMagnitude(f, fc, g, q); },
            "range " + std::to_string(lo) + ".." + std::to_string(hi));
        // No point may equal the full gain, which would betray a marker placed at an edge.
        for (int i = 0; i < 300; ++i) EXPECT_NE(rc.ResponseCurve[3][i], static_cast<float>(g));
    }
}

}  // namespace

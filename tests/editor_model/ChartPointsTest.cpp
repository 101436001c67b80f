// The chart's points: product of a channel's section curves in dB plus its output gain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/response/ChartPoints.h"
#include "model/BuildSettings.h"
#include "tests/editor_model/ResponseExpect.h"

namespace {

using namespace response_expect;
using orvel::ChartSeries;
using orvel::DualBuild;
using orvel::ResponseCurves;
using orvel::StereoBuild;

// The series count is checked at compile time: two for the dual build and one each for the stereo
// and mono builds, so every test below can index series by channel.
static_assert(std::tuple_size_v<ChartSeries<DualBuild>> == 2);
static_assert(std::tuple_size_v<ChartSeries<StereoBuild>> == 1);
static_assert(std::tuple_size_v<ChartSeries<orvel::MonoBuild>> == 1);

TEST(ChartPoints, FlatSectionsGiveTheOutputGainOnTheGrid) {
    // With every section off, each point is the output gain alone: 0.5 gives 0 dB, 0.75 gives +10
    // dB and 0 gives −20 dB, a linear span of 40 dB.
    for (auto [gainOut, db] : {std::pair{0.5f, 0.0f}, {0.75f, 10.0f}, {0.0f, -20.0f}}) {
        std::vector<float> set(StereoBuild::NumParams, 0.0f);
        set[GainOut] = gainOut;
        ResponseCurves<StereoBuild> rc;
        // The zoom narrows the range to 40..16000 Hz, so the x values must follow it rather than
        // the default grid.
        rc.Range.Zoom(40.0f, 16000.0f);
        rc.CalculateAll(set.data());
        ChartSeries<StereoBuild> series;
        orvel::ComputeChartPoints(rc, set.data(), series);
        const auto grid = Grid(40.0f, 16000.0f);
        for (int i = 0; i < 300; ++i) {
            // This is an exact float comparison, so the x values must come from the same grid
            // computation as Grid, not merely near it.
            EXPECT_EQ(series[0][i].x, grid[i]) << i;
            EXPECT_EQ(series[0][i].y, db) << i;
        }
    }
}

TEST(ChartPoints, PeakOverLowCutReachesTheSetGain) {
    // Band 3 +12.5 dB "Type2" with a 12 dB/oct low cut; output gain 0 dB.
    std::vector<float> set(StereoBuild::NumParams, 0.0f);
    // The band gain uses the same 40 dB scale, so 0.8125 gives +12.5 dB.
    set[On3] = 1.0f, set[Freq3] = 0.5f, set[Q3] = 0.6f, set[Gain1 + 2] = 0.8125f, set[EQType] = TypeValue[1];
    set[LowSlope] = Slope12, set[FLowCut] = 0.2f, set[QLowCut] = 0.4f, set[GainOut] = 0.5f;
    ResponseCurves<StereoBuild> rc;
    rc.CalculateAll(set.data());
    ChartSeries<StereoBuild> series;
    orvel::ComputeChartPoints(rc, set.data(), series);
    // Without a zoom the grid spans 10..20000 Hz.
    const auto grid = Grid(10.0f, 20000.0f);
    const double fc = Exponential(150, 6000, 0.5f), g = Linear(12.5), q = PeakQ(0.6f);
    const double fcLow = Exponential(20, 1000, 0.2f), qLow = CutQ(0.4f);
    // The grid point nearest the centre is expected to read exactly g rather than the curve's
    // value there, so the drawn peak reaches the set gain.
    const int peak = Nearest(grid, fc);
    for (int i = 0; i < 300; ++i) {
        const double cut = CutMagnitude(true, 2, fcLow, qLow, grid[i]);
        const double band = i == peak ? g : PeakMagnitude(grid[i], fc, g, q);
        // The section magnitudes multiply, so the expected dB is the log of their product.
        ASSERT_NEAR(series[0][i].y, 20.0 * std::log10(cut * band), 1e-3) << grid[i] << " Hz";
    }
    // The low cut is near 1 at the centre, so the marked point reads the set gain.
    EXPECT_NEAR(series[0][peak].y, 12.5 + 20.0 * std::log10(CutMagnitude(true, 2, fcLow, qLow, grid[peak])),
                1e-4);
}

TEST(ChartPoints, OutputGainShiftsEachDualChannelWithoutChangingItsShape) {
    std::vector<float> set(DualBuild::NumParams, 0.0f);
    set[42 + 2] = 1.0f;                              // On3
    set[9] = 0.4f, set[2] = 0.9f, set[16] = 0.5f;    // left band 3
    set[29] = 0.6f, set[22] = 0.2f, set[36] = 0.5f;  // right band 3
    set[5] = 0.5f, set[25] = 0.5f;                   // output gains 0 dB
    ResponseCurves<DualBuild> rc;
    // The curves are computed once; the second pass reuses them with new output gains, so the gain
    // must be applied when the points are made.
    rc.CalculateAll(set.data());
    ChartSeries<DualBuild> base, shifted;
    orvel::ComputeChartPoints(rc, set.data(), base);
    set[5] = 0.625f;  // GainOutL +5 dB
    set[25] = 0.25f;  // GainOutR -10 dB
    orvel::ComputeChartPoints(rc, set.data(), shifted);
    for (int i = 0; i < 300; ++i) {
        // 0.625 and 0.25 give +5 dB and −10 dB on the 40 dB scale.
        ASSERT_NEAR(shifted[0][i].y - base[0][i].y, 5.0, 1e-5) << i;
        ASSERT_NEAR(shifted[1][i].y - base[1][i].y, -10.0, 1e-5) << i;
    }
    // Each series is drawn from its own channel's curves.
    const auto grid = Grid(10.0f, 20000.0f);
    const double fcL = Exponential(150, 6000, 0.4f), gL = Linear(GainDb(0.9f));
    const double fcR = Exponential(150, 6000, 0.6f), gR = Linear(GainDb(0.2f));
    for (int i = 0; i < 300; i += 23) {
        // Points nearest either centre are skipped because they are snapped to the set gain.
        if (i == Nearest(grid, fcL) || i == Nearest(grid, fcR)) continue;
        const double q = PeakQ(0.5f);
        EXPECT_NEAR(base[0][i].y, 20.0 * std::log10(PeakMagnitude(grid[i], fcL, gL, TypedQ(3, q, gL))), 1e-3);
        EXPECT_NEAR(base[1][i].y, 20.0 * std::log10(PeakMagnitude(grid[i], fcR, gR, TypedQ(3, q, gR))), 1e-3);
    }
}

}  // namespace

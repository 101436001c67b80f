// Recomputing only stale curves, and the frequency range with its corrections.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/response/ResponseCurves.h"
#include "model/BuildSettings.h"
#include "tests/editor_model/ResponseExpect.h"

namespace {

using namespace response_expect;
using orvel::DualBuild;
using orvel::ResponseCurves;

// Dual build: every band on as a peak, both cuts at 24 dB/oct, distinct values per channel.
std::vector<float> DualSet() {
    std::vector<float> set(DualBuild::NumParams, 0.3f);
    for (int i = 20; i < 40; ++i) set[i] = 0.6f;
    for (int on = 42; on <= 46; ++on) set[on] = 1.0f;
    set[40] = set[41] = 0.0f;  // peaks, no shelves
    set[47] = set[48] = Slope24;
    set[49] = TypeValue[2];
    return set;
}

bool SameCurve(const float* a, const float* b) {
    for (int i = 0; i < 300; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

TEST(CurveCache, RecomputesOnlyFlaggedCurves) {
    auto set = DualSet();
    ResponseCurves<DualBuild> rc;
    rc.CalculateAll(set.data());
    EXPECT_EQ(rc.CalculateCount(), 14u);

    const struct {
        std::vector<int> changed;  // parameters written, as a knob or an update writes them
        uint64_t calculations;
        bool redraw;  // the chart must be redrawn
    } cases[] = {
        {{9}, 1, true},            // Freq3L
        {{9, 29}, 2, true},        // Freq3L and Freq3R, a linked knob
        {{5}, 0, true},            // GainOutL: the chart shifts, nothing is recomputed
        {{25, 50, 51}, 0, true},   // GainOutR, reserved
        {{50, 51, 99}, 0, false},  // reserved and out of range: nothing to do
        {{49}, 10, true},          // EQType: every band of both channels
        {{0, 7, 14}, 1, true},     // three parameters of one band
        {{47}, 2, true},           // LowSlope
    };
    for (const auto& c : cases) {
        const uint64_t before = rc.CalculateCount();
        for (int index : c.changed) rc.FlagResponseUpdate(index);
        EXPECT_EQ(rc.UpdateDirty(set.data()), c.redraw) << c.changed[0];
        EXPECT_EQ(rc.CalculateCount() - before, c.calculations) << c.changed[0];
        for (bool dirty : rc.ResponseDirty) EXPECT_FALSE(dirty);
        EXPECT_FALSE(rc.UpdateDirty(set.data()));  // nothing left to do
    }
}

TEST(CurveCache, FlaggedCurvesFollowTheSetAndOthersKeepTheirValues) {
    auto set = DualSet();
    ResponseCurves<DualBuild> rc;
    rc.CalculateAll(set.data());
    ResponseCurves<DualBuild> before = rc;

    set[9] = 0.9f;   // Freq3L, flagged
    set[30] = 0.9f;  // Freq4R, not flagged: its curve stays as it was
    rc.FlagResponseUpdate(9);
    rc.UpdateDirty(set.data());

    ResponseCurves<DualBuild> fresh;
    fresh.CalculateAll(set.data());
    EXPECT_TRUE(SameCurve(rc.ResponseCurve[3], fresh.ResponseCurve[3]));
    EXPECT_FALSE(SameCurve(rc.ResponseCurve[3], before.ResponseCurve[3]));
    EXPECT_TRUE(SameCurve(rc.ResponseCurve[11], before.ResponseCurve[11]));
    EXPECT_FALSE(SameCurve(rc.ResponseCurve[11], fresh.ResponseCurve[11]));
}

TEST(CurveCache, CalculateAllLeavesFlagsAndInvalidCurvesAreIgnored) {
    const auto set = DualSet();
    ResponseCurves<DualBuild> rc;
    rc.FlagResponseUpdate(12);
    rc.CalculateAll(set.data());
    EXPECT_EQ(rc.CalculateCount(), 14u);
    EXPECT_TRUE(rc.ResponseDirty[6]);
    rc.CalculateResponse(-1, set.data());
    rc.CalculateResponse(14, set.data());
    EXPECT_EQ(rc.CalculateCount(), 14u);

    orvel::ResponseCurves<orvel::MonoBuild> mono;
    mono.CalculateAll(set.data());
    EXPECT_EQ(mono.CalculateCount(), 7u);
}

TEST(CurveCache, OutOfRangeValuesInTheSetStayHarmless) {
    // RECALL marks the active set with 2.0 until the next update; NaN never arrives but must not hurt.
    std::vector<float> set(DualBuild::NumParams, 2.0f);
    set[3] = NAN, set[47] = -5.0f, set[49] = 1e30f;
    ResponseCurves<DualBuild> rc;
    rc.CalculateAll(set.data());
    for (const auto& curve : rc.ResponseCurve)
        for (float v : curve) EXPECT_TRUE(std::isfinite(v));
}

TEST(DisplayRange, ZoomCorrectionsAndPointRatio) {
    const struct {
        float axisMin, axisMax, minHz, maxHz;
    } cases[] = {
        {100.0f, 1000.0f, 100.0f, 1000.0f},
        {100.0f, 30000.0f, 100.0f, 20000.0f},      // beyond 20 kHz: limited
        {25000.0f, 30000.0f, 10000.0f, 20000.0f},  // begins beyond 20 kHz
        {20000.0f, 40000.0f, 10000.0f, 20000.0f},  // begins at 20 kHz
        {19999.0f, 20001.0f, 19999.0f, 20000.0f},
        {1.0f, 50.0f, 1.0f, 50.0f},          // no lower limit
        {10.0f, 20000.0f, 10.0f, 20000.0f},  // undone zoom: the full range
    };
    for (const auto& c : cases) {
        orvel::DisplayRange r;
        r.Zoom(c.axisMin, c.axisMax);
        EXPECT_EQ(r.DisplayMinHz, c.minHz) << c.axisMin << ".." << c.axisMax;
        EXPECT_EQ(r.DisplayMaxHz, c.maxHz) << c.axisMin << ".." << c.axisMax;
        EXPECT_EQ(r.PointRatio,
                  static_cast<float>(std::exp(std::log(double(c.maxHz) / c.minHz) * (1.0 / 299))));
    }
    orvel::DisplayRange r;
    r.Zoom(100.0f, 1000.0f);
    r.Reset();
    EXPECT_EQ(r.DisplayMinHz, 10.0f);
    EXPECT_EQ(r.DisplayMaxHz, 20000.0f);
    EXPECT_EQ(r.PointRatio, static_cast<float>(std::exp(std::log(2000.0) / 299)));
}

TEST(DisplayRange, ZoomedCurvesCoverTheNewRange) {
    // A zoom recomputes the curves on 300 points between the new limits.
    const auto set = DualSet();
    ResponseCurves<DualBuild> rc;
    rc.Range.Zoom(500.0f, 2000.0f);
    rc.CalculateAll(set.data());
    const auto grid = Grid(500.0f, 2000.0f);
    EXPECT_NEAR(grid[299], 2000.0f, 2000.0f * 1e-4);  // up to the rounding of 299 products
    const double fc = Exponential(150, 6000, set[9]), g = Linear(GainDb(set[2])), q = PeakQ(set[16]);
    const int peak = Nearest(grid, fc);
    for (int i = 0; i < 300; ++i) {
        if (i == peak) continue;
        ASSERT_NEAR(rc.ResponseCurve[3][i], PeakMagnitude(grid[i], fc, g, TypedQ(2, q, g)), 1e-5) << i;
    }
}

}  // namespace

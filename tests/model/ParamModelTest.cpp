// The parameter model against the parameter tables: where each index sits in
// each build, its name, and the mappings to physical values and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/ParamDisplay.h"
#include "model/ParamInfo.h"
#include "model/SampleRate.h"

namespace {

using namespace orvel;

template <class B>
std::string Name(int index) {
    // The buffer starts zeroed, so if ParameterName writes no characters the result is "", which
    // is what the Name<MonoBuild>(32) check expects.
    char text[16] = {};
    ParameterName<B>(index, text);
    return text;
}

// The cases fix the layouts. In the dual build, left channel parameters take 0..19, right channel
// 20..39 and shared 40..51. In the single-channel builds, the one block takes 0..19 and shared
// 20..31.
TEST(ParamModel, IndicesDecodeToTheirSetAndParameterAndBack) {
    // Index, name, channel set (-1: shared), position in its block.
    const struct {
        int index;
        const char* name;
        int set, param;
    } dual[] = {{0, "Gain1L", 0, Gain1},      {19, "QHighCutL", 0, QHighCut},  {20, "Gain1R", 1, Gain1},
                {25, "GainOutR", 1, GainOut}, {39, "QHighCutR", 1, QHighCut},  {40, "LowShelv", -1, LowShelv},
                {49, "EQType", -1, EQType},   {51, "Reserved2", -1, Reserved2}},
      single[] = {{0, "Gain1", 0, Gain1}, {12, "FHighCut", 0, FHighCut},  {20, "LowShelv", -1, LowShelv},
                  {26, "On5", -1, On5},   {27, "LowSlope", -1, LowSlope}, {31, "Reserved2", -1, Reserved2}};
    for (const auto& c : dual) {
        SCOPED_TRACE(c.name);
        const ParamSlot slot = DecodeIndex<DualBuild>(c.index);
        EXPECT_EQ(slot.kind, c.set < 0 ? ParamSlot::Shared : ParamSlot::Channel);
        EXPECT_EQ(slot.param, c.param);
        // Shared slots decode with set 0, not the -1 the table uses to mark them.
        EXPECT_EQ(slot.set, c.set < 0 ? 0 : c.set);
        EXPECT_EQ(Name<DualBuild>(c.index), c.name);
        // Round trip: encoding the decoded set and parameter must give back the same index.
        EXPECT_EQ(c.set < 0 ? SharedIndex<DualBuild>(c.param) : ChannelIndex<DualBuild>(c.set, c.param),
                  c.index);
    }
    for (const auto& c : single) {
        SCOPED_TRACE(c.name);
        // Stereo and mono builds share one layout, so one table serves both; the parameter is
        // checked for stereo, the kind for mono, and the names for both.
        EXPECT_EQ(DecodeIndex<StereoBuild>(c.index).param, c.param);
        EXPECT_EQ(DecodeIndex<MonoBuild>(c.index).kind, c.set < 0 ? ParamSlot::Shared : ParamSlot::Channel);
        EXPECT_EQ(Name<StereoBuild>(c.index), c.name);
        EXPECT_EQ(Name<MonoBuild>(c.index), c.name);
    }
    // Past either end of the dual build's 52 indices, decoding gives None.
    for (int bad : {-1, 52, 1000}) EXPECT_EQ(DecodeIndex<DualBuild>(bad).kind, ParamSlot::None);
    for (int bad : {-1, 32}) EXPECT_EQ(DecodeIndex<StereoBuild>(bad).kind, ParamSlot::None);
    EXPECT_EQ(Name<MonoBuild>(32), "");
}

// Linear parameters map to lo + (hi - lo) v, so Gain3 at 0.75 is -20 + 40 x 0.75 = 10 dB.
// Exponential ones map to lo (hi / lo)^v, so v = 0.5 gives the geometric mean, e.g. sqrt(20 x
// 1000) ≈ 141.4 Hz for FLowCut.
TEST(ParamModel, MappingsGiveThePhysicalValuesAndBack) {
    // Parameter, normalised value, physical value from the tables' formulas.
    const struct {
        int k;
        double v, x;
    } cases[] = {
        {Gain3, 0.0, -20.0},
        {Gain3, 0.75, 10.0},
        {GainOut, 1.0, 20.0},
        {FLowCut, 0.5, std::sqrt(20.0 * 1000.0)},
        {Freq3, 0.5, std::sqrt(150.0 * 6000.0)},
        {Freq5, 1.0, 20000.0},
        {FHighCut, 0.25, 1000.0 * std::pow(20.0, 0.25)},
        {QLowCut, 0.5, 1.25},
        {QHighCut, 1.0, 2.0},
        {Q2, 0.5, std::sqrt(0.5 * 20.0)},
        {Q5, 0.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ChannelParams[c.k].name + std::string(" at ") + std::to_string(c.v));
        // The tolerance is relative plus a small absolute floor, because physical values run from
        // 0.5 up to 20000.
        EXPECT_NEAR(ChannelValue(c.k, c.v), c.x, 1e-12 * std::fabs(c.x) + 1e-12);
        EXPECT_NEAR(NormalisedValue(c.k, c.x), c.v, 1e-12);
    }
    // Beyond the range the normalised value stops at its ends.
    EXPECT_EQ(NormalisedValue(Freq1, 5.0), 0.0);
    // A negative frequency has no logarithm, yet it still gives 0 like any value below the range.
    EXPECT_EQ(NormalisedValue(Freq1, -5.0), 0.0);
    EXPECT_EQ(NormalisedValue(Gain1, 30.0), 1.0);
    // 0.75 is 10 dB, so the amplitude factor is 10^(10/20) ≈ 3.162.
    EXPECT_NEAR(LinearGain(0.75), std::pow(10.0, 10.0 / 20.0), 1e-12);
    // The shelf slope is 0.657 v + 0.05: 0.707 at v = 1 and 0.05 at v = 0.
    EXPECT_NEAR(ShelfSlope(1.0), 0.707, 1e-12);
    EXPECT_NEAR(ShelfSlope(0.0), 0.05, 1e-12);
}

TEST(ParamModel, StepsAndTheirValues) {
    // Slope steps 48, 24, 12, 6 dB/Oct, off; the value a lamp sends selects its step.
    const char* slopes[] = {"48dB/Oct", "24dB/Oct", "12dB/Oct", "6dB/Oct", "OFF"};
    // The cut order drops by one per 6 dB/Oct: 48 dB/Oct is order 8, and OFF is order 0.
    const int orders[] = {8, 4, 2, 1, 0};
    for (int step = 0; step < 5; ++step) {
        const float v = StepValue(step, SlopeSteps);
        // Step s of five sits at 1 - s/4: step 0 at 1.0, step 4 (OFF) at 0.
        EXPECT_EQ(v, 1.0f - float(step) / 4.0f);
        EXPECT_STREQ(StepName(SharedKind::Slope, v), slopes[step]);
        EXPECT_EQ(CutOrder(v), orders[step]);
    }
    const char* types[] = {"Type1", "Type2", "Type3", "Type4"};
    for (int step = 0; step < 4; ++step)
        EXPECT_STREQ(StepName(SharedKind::Type, StepValue(step, TypeSteps)), types[step]);
    // Ties round to even: (1 - 0.375) x 4 = 2.5 is step 2, (1 - 0.125) x 4 = 3.5 is step 4.
    EXPECT_EQ(SlopeStep(0.375f), 2);
    EXPECT_EQ(SlopeStep(0.125f), 4);
    // A switch has two states but no step names; a reserved slot has no steps at all.
    EXPECT_EQ(StepName(SharedKind::Switch, 1.0f), nullptr);
    EXPECT_EQ(StepCount(SharedKind::Switch), 2);
    EXPECT_EQ(StepCount(SharedKind::Reserved), 0);
}

TEST(ParamModel, BandOneAndBandFiveAreShelvesOnlyUnderTheirOwnSwitch) {
    for (int band = 0; band < 5; ++band)
        for (int low = 0; low < 2; ++low)
            for (int high = 0; high < 2; ++high) {
                SCOPED_TRACE("band " + std::to_string(band + 1) + " switches " + std::to_string(low) +
                             std::to_string(high));
                // Only band 1 with the low switch and band 5 with the high switch become shelves.
                // The other switch never matters, so band 1 with only the high switch stays a
                // peak.
                const BandShape expected = band == 0 && low    ? BandShape::LowShelf
                                           : band == 4 && high ? BandShape::HighShelf
                                                               : BandShape::Peak;
                EXPECT_EQ(ShapeOfBand(band, low != 0, high != 0), expected);
                // The band's quality knob then shows the shelf's slope, 0.657 v + 0.05.
                const int q = Q1 + band;
                const bool shelf = expected != BandShape::Peak;
                EXPECT_EQ(ShowsShelfSlope(q, float(low), float(high)), shelf);
                // At v = 1 a shelf's knob shows 0.657 + 0.05 = 0.707, while a peak's quality shows
                // the top of its range, 20.
                EXPECT_NEAR(PhysicalValue(q, 1.0f, shelf), shelf ? 0.707 : 20.0, 1e-5);
            }
    // Only a band's quality ever shows a slope; the other bands' qualities stay qualities.
    EXPECT_FALSE(ShowsShelfSlope(Gain1, 1.0f, 1.0f));
    EXPECT_FALSE(ShowsShelfSlope(Freq5, 1.0f, 1.0f));
    // Band 3's quality stays a quality, 20 at v = 1, even when asked for a shelf.
    EXPECT_NEAR(PhysicalValue(Q3, 1.0f, true), 20.0, 1e-5);
}

TEST(ParamModel, SampleRatesFromOneKilohertzToTenMegahertz) {
    const struct {
        double rate;
        bool supported;
    } cases[] = {{1000.0, true}, {44100.0, true},   {10.0e6, true}, {999.999, false},  {10.0e6 + 0.01, false},
                 {0.0, false},   {-48000.0, false}, {NAN, false},   {INFINITY, false}, {-INFINITY, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(SampleRateSupported(c.rate), c.supported);
    }
}

}  // namespace

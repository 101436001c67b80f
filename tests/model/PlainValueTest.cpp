// Plain values (physical units, step numbers, switches) and the normalised
// values they stand for, against the ranges and step rules written out here.
#include <gtest/gtest.h>

#include <cmath>

#include "model/PlainValue.h"

namespace {

using namespace orvel;

constexpr ParamSlot Channel(int k) { return {ParamSlot::Channel, 0, k}; }
constexpr ParamSlot Shared(int s) { return {ParamSlot::Shared, 0, s}; }

TEST(PlainValue, ChannelParametersArePhysicalValuesBothWays) {
    const struct {
        int param;
        float normalised;
        double plain;  // lo + (hi - lo) v, or lo (hi / lo)^v
    } cases[] = {
        {Gain3, 0.6125f, 4.5},
        {GainOut, 0.0f, -20.0},
        {Freq3, 0.5f, 150.0 * std::sqrt(40.0)},
        {FLowCut, 1.0f, 1000.0},
        {QLowCut, 0.14f, 0.5 + 1.5 * 0.14},
        {Q1, 0.71f, 0.5 * std::pow(40.0, 0.71)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_FLOAT_EQ(PlainValue(Channel(c.param), c.normalised), static_cast<float>(c.plain));
        EXPECT_NEAR(NormalisedFromPlain(Channel(c.param), static_cast<float>(c.plain)), c.normalised, 1e-7);
    }
    // Outside the range, and NaN, as the normalised value would be limited.
    EXPECT_EQ(NormalisedFromPlain(Channel(Freq3), 1e9f), 1.0f);
    EXPECT_EQ(NormalisedFromPlain(Channel(Freq3), -5.0f), 0.0f);
    EXPECT_EQ(NormalisedFromPlain(Channel(Gain1), NAN), 0.0f);
    EXPECT_EQ(NormalisedFromPlain(Channel(Gain1), -INFINITY), 0.0f);
    const PlainRange q = PlainRangeOf(Channel(Q2));
    EXPECT_EQ(q.min, 0.5f);
    EXPECT_EQ(q.max, 20.0f);
    EXPECT_FALSE(q.stepped);
}

TEST(PlainValue, StepsAndSwitchesAreWholeNumbers) {
    // Slope step s (0 "48dB/Oct" .. 4 "OFF") is normalised 1 - s / 4; EQ type t is 1 - t / 3.
    const struct {
        int param;
        float plain, normalised;
    } toNormalised[] = {
        {LowSlope, 0.0f, 1.0f},   {LowSlope, 1.0f, 0.75f}, {LowSlope, 1.4f, 0.75f},  {LowSlope, 2.5f, 0.5f},
        {LowSlope, 3.5f, 0.0f},   {HighSlope, 9.0f, 0.0f}, {HighSlope, -2.0f, 1.0f}, {HighSlope, NAN, 0.0f},
        {EQType, 1.0f, 2.0f / 3}, {EQType, 3.0f, 0.0f},    {On2, 1.0f, 1.0f},        {On2, 0.5f, 0.0f},
        {On2, 0.51f, 1.0f},       {LowShelv, NAN, 0.0f},
    };
    for (const auto& c : toNormalised) {
        SCOPED_TRACE(::testing::Message() << c.param << " at " << c.plain);
        EXPECT_FLOAT_EQ(NormalisedFromPlain(Shared(c.param), c.plain), c.normalised);
    }
    EXPECT_EQ(PlainValue(Shared(EQType), 0.33f), 2.0f);  // (1 - 0.33) x 3 = 2.01
    EXPECT_EQ(PlainValue(Shared(LowSlope), 0.25f), 3.0f);
    EXPECT_EQ(PlainValue(Shared(On4), 0.6f), 1.0f);
    EXPECT_EQ(PlainValue(Shared(On4), 0.5f), 0.0f);
    const PlainRange slope = PlainRangeOf(Shared(HighSlope)), type = PlainRangeOf(Shared(EQType)),
                     on = PlainRangeOf(Shared(On1));
    EXPECT_EQ(slope.max, 4.0f);
    EXPECT_EQ(type.max, 3.0f);
    EXPECT_EQ(on.max, 1.0f);
    EXPECT_TRUE(slope.stepped && type.stepped && on.stepped);
}

}  // namespace

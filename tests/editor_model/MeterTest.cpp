// Level meters: bars, holds and the hold label.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/meters/LevelMeters.h"
#include "editor/meters/MeterScale.h"
#include "editor/meters/MeterText.h"
#include "model/BuildSettings.h"

namespace {

using orvel::DualBuild;
using orvel::LevelMeters;
using orvel::MonoBuild;
using orvel::StereoBuild;

// Converts dB to linear amplitude: -6 dB gives about 0.501 and +3 dB about 1.413.
float LevelOfDb(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// The traced cases give a bar that rises 2 units per dB, from 0 at -40 dB to 80 at 0 dB, clamped
// at both ends. For example, 0.5 is -6.02 dB, which rounds to -6, giving 80 - 12 = 68. NaN and
// negative levels give a dark bar.
TEST(MeterBar, FromLevel) {
    const struct {
        float level;
        int bar;
    } cases[] = {
        {1.0f, 80},   // 0 dB fills the bar
        {0.5f, 68},   // -6.02 dB rounds to -6
        {0.01f, 0},   // -40 dB leaves it dark
        {0.001f, 0},  // and anything lower
        {0.0f, 0},    // silence: -400 dB
        {LevelOfDb(3.0), 80},
        {LevelOfDb(-20.2), 40},
        {LevelOfDb(-39.4), 2},
        {1e30f, 80},
        {INFINITY, 80},
        {NAN, 0},
        {-1.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(orvel::MeterBarOf(orvel::MeterDb(c.level)), c.bar) << c.level;
}

// Half-dB inputs round to the even whole dB: -5.5 gives -6 and bar 68, while -4.5 gives -4 and bar
// 72.
TEST(MeterBar, HalfDecibelsRoundToEven) {
    const struct {
        float db;
        int bar;
    } cases[] = {{-5.5f, 68}, {-4.5f, 72}, {-0.5f, 80}, {0.5f, 80}, {-39.5f, 0}, {-38.5f, 4}, {-40.5f, 0}};
    for (const auto& c : cases) EXPECT_EQ(orvel::MeterBarOf(c.db), c.bar) << c.db;
}

// The 1e-20 offset keeps log10 finite for silence: 0 gives 20 * log10(1e-20) = -400.
TEST(MeterDb, IsFloatOfTwentyLog) {
    for (float level : {1.0f, 0.5f, 0.01f, 2.0f, 0.0f})
        EXPECT_EQ(orvel::MeterDb(level), static_cast<float>(20.0 * std::log10(double(level) + 1e-20)))
            << level;
    EXPECT_FLOAT_EQ(orvel::MeterDb(0.0f), -400.0f);
}

// The cases show how the two texts differ. The first form is five characters wide and pads
// non-negative values with a space; the second drops the padding, and positives of 10 or more keep
// two decimals. Holds above +99 show 99+, and holds below -99 show -oo.
TEST(HoldText, FirstAndSecond) {
    const struct {
        float hold;
        const char* first;
        const char* second;
    } cases[] = {
        {-3.46f, "-3.50", "-3.50"}, {-12.34f, "-12.0", "-12.0"}, {7.0f, " 7.00", "7.00"},
        {3.46f, " 3.50", "3.50"},   {12.34f, " 12.0", "12.00"},  {0.0f, " 0.00", "0.00"},
        {-9.96f, "-10.0", "-10.0"}, {9.96f, " 10.0", "10.00"},   {0.046f, " 0.05", "0.05"},
        {99.0f, " 99.0", "99.00"},  {-99.0f, "-99.0", "-99.0"},  {98.6f, " 99.0", "99.00"},
        {99.01f, "  99+", "99+"},   {1e30f, "  99+", "99+"},     {INFINITY, "  99+", "99+"},
        {-99.01f, "  -oo", "-oo"},  {-99.5f, "  -oo", "-oo"},    {-100.0f, "  -oo", "-oo"},
        {-400.0f, "  -oo", "-oo"},  {-12.5f, "-13.0", "-13.0"},  {0.125f, " 0.13", "0.13"},
    };
    for (const auto& c : cases) {
        char first[orvel::HoldTextSize], second[orvel::HoldTextSize];
        orvel::FirstHoldText(c.hold, first);
        orvel::SecondHoldText(c.hold, second);
        EXPECT_STREQ(first, c.first) << c.hold;
        EXPECT_STREQ(second, c.second) << c.hold;
    }
}

// The right level is written only when the build has two channels, so the mono meters can share
// this helper.
template <class B>
void SetLevels(LevelMeters<B>& m, float left, float right) {
    m.OutputLevel[0] = left;
    if constexpr (LevelMeters<B>::Channels > 1) m.OutputLevel[1] = right;
}

TEST(LevelMeters, StartDarkAndSilent) {
    LevelMeters<DualBuild> dual;
    EXPECT_EQ(dual.UpdateMeter(), 0u);
    EXPECT_STREQ(dual.Caption(), "  -oo | -oo");
    EXPECT_EQ(dual.MeterBar[0], 0);
    // The cover is 80 minus the bar, so a dark bar is fully covered.
    EXPECT_EQ(LevelMeters<DualBuild>::CoverHeight(dual.MeterBar[1]), 80);
    LevelMeters<MonoBuild> mono;
    mono.UpdateMeter();
    EXPECT_STREQ(mono.Caption(), "  -oo");
}

TEST(LevelMeters, ReportsOnlyBarsThatChanged) {
    LevelMeters<StereoBuild> m;
    SetLevels(m, 1.0f, 0.5f);
    // The result has bit c set for each channel whose bar changed. Both channels changing gives 3,
    // only the right gives 2, and only the left gives 1.
    EXPECT_EQ(m.UpdateMeter(), 3u);
    EXPECT_EQ(LevelMeters<StereoBuild>::CoverHeight(m.MeterBar[0]), 0);
    EXPECT_EQ(LevelMeters<StereoBuild>::CoverHeight(m.MeterBar[1]), 12);
    EXPECT_EQ(m.UpdateMeter(), 0u);  // steady level: nothing to resize
    SetLevels(m, 1.0f, 0.01f);
    EXPECT_EQ(m.UpdateMeter(), 2u);
    SetLevels(m, 0.0f, 0.01f);
    EXPECT_EQ(m.UpdateMeter(), 1u);
    EXPECT_EQ(m.MeterBar[0], 0);
}

TEST(LevelMeters, HoldRisesUntilLabelClick) {
    LevelMeters<DualBuild> m;
    const float db12 = static_cast<float>(20.0 * std::log10(0.25 + 1e-20));
    const float db6 = static_cast<float>(20.0 * std::log10(0.5 + 1e-20));
    SetLevels(m, 0.5f, 0.25f);
    m.UpdateMeter();
    SetLevels(m, 0.25f, 0.5f);
    m.UpdateMeter();
    // The hold keeps the largest dB seen so far. Left saw -6 then -12, and right saw -12 then -6,
    // so both hold -6.
    EXPECT_EQ(m.PeakHold[0], db6);  // the unrounded float value, never lowered
    EXPECT_EQ(m.PeakHold[1], db6);
    EXPECT_STREQ(m.Caption(), "-6.00 | -6.00");

    m.MeterLabelClick();
    // A click resets each hold to -100, below the -99 threshold of -oo. The caption keeps its old
    // text until UpdateMeter runs.
    EXPECT_EQ(m.PeakHold[0], -100.0f);
    EXPECT_EQ(m.PeakHold[1], -100.0f);
    EXPECT_STREQ(m.Caption(), "-6.00 | -6.00");  // the label waits for the next update
    m.UpdateMeter();                             // playing on: the current level replaces -100
    EXPECT_EQ(m.PeakHold[0], db12);
    EXPECT_STREQ(m.Caption(), "-12.0 | -6.00");

    m.MeterLabelClick();
    SetLevels(m, 0.0f, 0.0f);  // silence after a reset
    m.UpdateMeter();
    EXPECT_STREQ(m.Caption(), "  -oo | -oo");
}

TEST(LevelMeters, CaptionOverflowAndMono) {
    LevelMeters<StereoBuild> stereo;
    SetLevels(stereo, LevelOfDb(3.0), LevelOfDb(3.0));
    stereo.UpdateMeter();
    EXPECT_STREQ(stereo.Caption(), " 3.00 | 3.00");
    // At +3 dB the bar clamps at 80, while the caption shows the true +3.00.
    EXPECT_EQ(stereo.MeterBar[0], 80);
    SetLevels(stereo, LevelOfDb(99.5), LevelOfDb(99.5));
    stereo.UpdateMeter();
    EXPECT_STREQ(stereo.Caption(), "  99+ | 99+");

    LevelMeters<StereoBuild> low;
    SetLevels(low, LevelOfDb(-99.5), LevelOfDb(-99.5));
    low.UpdateMeter();
    EXPECT_STREQ(low.Caption(), "  -oo | -oo");

    LevelMeters<MonoBuild> mono;
    static_assert(LevelMeters<MonoBuild>::Channels == 1);
    mono.OutputLevel[0] = LevelOfDb(99.5);
    EXPECT_EQ(mono.UpdateMeter(), 1u);
    EXPECT_STREQ(mono.Caption(), "  99+");
    mono.MeterLabelClick();
    mono.OutputLevel[0] = LevelOfDb(-3.46);
    mono.UpdateMeter();
    // The click clears the 99+ hold, so a quieter -3.46 dB level shows afterwards.
    EXPECT_STREQ(mono.Caption(), "-3.50");
}

}  // namespace

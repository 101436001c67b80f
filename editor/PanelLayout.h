// Where every control of the editor panel lies, per build (pixels from the
// window's top-left corner; sizes width x height).
#pragma once

#include "editor/artwork/ScaledLength.h"
#include "model/ParamLayout.h"

namespace orvel::panel {

struct Point {
    int Left, Top;
};

constexpr int Width = 645, Height = 478;
// The window at a size in percent (968 x 717 at 150 %, 1290 x 956 at 200 %).
constexpr int ScaledWidth(int scale) { return artwork::Scaled(Width, scale); }
constexpr int ScaledHeight(int scale) { return artwork::Scaled(Height, scale); }

// Knobs (49 x 49) by Tag; the value box of each lies 8 right of and 63 below its knob.
constexpr int KnobSize = 49;
inline constexpr Point Knob[20] = {
    {96, 214}, {166, 214}, {236, 214}, {306, 214}, {376, 214}, {553, 214}, {26, 303},
    {96, 303}, {166, 303}, {236, 303}, {306, 303}, {376, 303}, {446, 303}, {26, 392},
    {96, 392}, {166, 392}, {236, 392}, {306, 392}, {376, 392}, {446, 392},
};
constexpr Point ValueBoxOffset{8, 63};
constexpr int ValueBoxWidth = 32, ValueBoxHeight = 14;

// Selector lamps (30 x 10).
constexpr int LampWidth = 30, LampHeight = 10;
constexpr int ParameterLeft = 531;
inline constexpr int ParameterTops[4] = {351, 363, 375, 387};
constexpr int LowSlopeLeft = 16, HighSlopeLeft = 474;
inline constexpr int SlopeTops[5] = {229, 241, 253, 265, 277};
constexpr int EQTypeLeft = 531;
template <class B>
constexpr int EQTypeTop(int tag) {
    return (TwoChannelSets<B> ? 421 : 406) + 12 * tag;
}

// Micro switches (13 x 13).
constexpr int SwitchSize = 13;
inline constexpr Point Switch[7] = {{74, 214},  {434, 214}, {136, 194}, {206, 194},
                                    {276, 194}, {346, 194}, {416, 194}};
constexpr Point Reset{491, 194};
template <class B>
constexpr int CompareRowTop() {
    return TwoChannelSets<B> ? 313 : 342;
}
constexpr int ABcompareLeft = 535, AisBLeft = 571, RecallLeft = 607;

// Click areas.
constexpr Point Logo{12, 6};
constexpr int LogoWidth = 105, LogoHeight = 48;
constexpr Point UsersManual{528, 10};
constexpr Point About{581, 10};
constexpr int IconSize = 40;

// Display window: chart, scale label (inside the chart), meters.
constexpr Point Chart{14, 68};
constexpr int ChartWidth = 550, ChartHeight = 106;
constexpr Point DisplayScale{Chart.Left + 26, Chart.Top - 1};
constexpr int DisplayScaleWidth = 49, DisplayScaleHeight = 12;
constexpr Point MeterL{591, 88};
constexpr Point MeterR{604, 88};
template <class B>
constexpr int MeterLWidth() {
    return B::NumChannels == 1 ? 23 : 10;
}
constexpr int MeterWidth = 10, MeterHeight = 80;
template <class B>
constexpr Point MeterLabel() {
    return {B::NumChannels == 1 ? 590 : 578, 70};
}
constexpr int MeterLabelWidth = 27, MeterLabelHeight = 12;

}  // namespace orvel::panel

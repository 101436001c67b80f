// Parameter positions and the physical ranges of the channel block, shared by
// the engine, the host-facing display and the editor.
#pragma once

#include "BuildSettings.h"

namespace orvel {

// Position within a channel block (a knob's Tag).
enum ChannelParam : int {
    Gain1 = 0,
    Gain2,
    Gain3,
    Gain4,
    Gain5,
    GainOut,
    FLowCut,
    Freq1,
    Freq2,
    Freq3,
    Freq4,
    Freq5,
    FHighCut,
    QLowCut,
    Q1,
    Q2,
    Q3,
    Q4,
    Q5,
    QHighCut,
};

// Position within the shared block.
enum SharedParam : int {
    LowShelv = 0,
    HighShelv,
    On1,
    On2,
    On3,
    On4,
    On5,
    LowSlope,
    HighSlope,
    EQType,
    Reserved1,
    Reserved2,
};

// Physical minimum and maximum of each channel-block parameter:
// gains in dB, frequencies in Hz, qualities without unit.
inline constexpr float ParamMin[ChannelBlockSize] = {
    -20.0f, -20.0f,  -20.0f,  -20.0f, -20.0f, -20.0f, 20.0f, 20.0f, 40.0f, 150.0f,
    900.0f, 2000.0f, 1000.0f, 0.5f,   0.5f,   0.5f,   0.5f,  0.5f,  0.5f,  0.5f,
};
inline constexpr float ParamMax[ChannelBlockSize] = {
    20.0f,    20.0f,    20.0f,    20.0f, 20.0f, 20.0f, 1000.0f, 400.0f, 800.0f, 6000.0f,
    18000.0f, 20000.0f, 20000.0f, 2.0f,  20.0f, 20.0f, 20.0f,   20.0f,  20.0f,  2.0f,
};

// Index of channel-block parameter k of channel set `set` in build B.
template <class B>
constexpr int ChannelIndex(int set, int k) {
    return set * ChannelBlockSize + k;
}
// Index of shared parameter s in build B.
template <class B>
constexpr int SharedIndex(int s) {
    return B::SharedBase + s;
}

}  // namespace orvel

namespace orvel {

// Rounds to the nearest integer, ties to even, whatever the rounding mode.
constexpr int RoundEven(double x) {
    double f = static_cast<double>(static_cast<long long>(x));
    if (f > x) f -= 1.0;  // floor for negative x
    const double d = x - f;
    long long n = static_cast<long long>(f);
    if (d > 0.5 || (d == 0.5 && (n % 2 != 0))) ++n;
    return static_cast<int>(n);
}

// Step of a cut slope: 0 "48dB/Oct" (order 8), 1 "24dB/Oct", 2 "12dB/Oct", 3 "6dB/Oct", 4 "OFF".
constexpr int SlopeStep(float r) { return RoundEven((1.0 - static_cast<double>(r)) * 4.0); }
// Step of the equaliser type: 0 "Type1" ... 3 "Type4".
constexpr int TypeStep(float r) { return RoundEven((1.0 - static_cast<double>(r)) * 3.0); }
// A switch parameter is on above one half.
constexpr bool SwitchOn(float r) { return r > 0.5f; }

static_assert(SlopeStep(0.875f) == 0 && SlopeStep(0.625f) == 2 && SlopeStep(0.0f) == 4);
static_assert(TypeStep(0.33f) == 2 && TypeStep(1.0f) == 0 && RoundEven(-2.5) == -2);

}  // namespace orvel

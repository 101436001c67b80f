// From a linear output level to decibels and to the lit height of a meter bar.
#pragma once

#include <cstdint>

namespace orvel {

// Height of a meter bar in pixels; one pixel is half a decibel, 0 dB fills it.
constexpr int MeterHeight = 80;

// 20 log10(level + 1e-20) as float: silence gives -400 dB.
float MeterDb(float level);

// 2 Round(dB) + 80 (ties to even), limited to 0..80.
int16_t MeterBarOf(float db);

}  // namespace orvel

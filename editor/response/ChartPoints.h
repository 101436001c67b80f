// The points the response chart draws: per channel set, the product of its
// seven section curves in dB, shifted by the channel's output gain.
#pragma once

#include <array>

#include "editor/response/ResponseCurves.h"

namespace orvel {

struct ChartPoint {
    float x;  // grid frequency, Hz
    float y;  // level, dB
};

// One series per channel set: "Left" (set 0) and, in the dual build, "Right" (set 1).
template <class B>
using ChartSeries = std::array<std::array<ChartPoint, ResponsePoints>, B::ChannelSets>;

// Fills the series from the cached curves and the output gain(s) of the active set.
template <class B>
void ComputeChartPoints(const ResponseCurves<B>& curves, const float* activeSet, ChartSeries<B>& series);

}  // namespace orvel

// A measured response drawn as the editor draws its response chart, with what
// a picture on its own needs besides: a title, axis titles, a legend.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/ResponseMeasure.h"

namespace vst2host {

struct ChartOptions {
    std::string title;  // lines separated by '\n'
    bool fixedRange = false;
    double low = 0.0, high = 0.0;  // the level range in dB when fixed
};

// The level range for the curves: the editor's ±20 dB while they fit in it,
// else one that follows them in whole 5 dB with 3 dB to spare, never more
// than kDeepest dB deep below its top (curves below go off the chart: the
// measurement's floor of rounding noise lies far below) nor below kLowest dB.
inline constexpr double kDeepest = 90.0, kLowest = -120.0;
std::pair<double, double> LevelRange(const MeasuredResponse& response);

// A PNG of the response, one curve per output.
std::vector<std::uint8_t> ResponsePng(const MeasuredResponse& response, const ChartOptions& options);

}  // namespace vst2host

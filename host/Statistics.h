// Summaries of repeated measurements.
#pragma once

#include <vector>

namespace vst2host {

struct Spread {
    double min = 0.0, median = 0.0, max = 0.0;
};

// Smallest, median (the mean of the middle two for an even count) and largest;
// all zero for no values.
Spread SpreadOf(std::vector<double> values);

}  // namespace vst2host

/*
 * Sorts its own copy of the values, then reads both ends and the middle: {4, 1, 3, 2} gives 1,
 * median (2 + 3) / 2 = 2.5, and 4.
 */
#include "host/Statistics.h"

#include <algorithm>

namespace vst2host {

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {values.front(), median, values.back()};
}

}  // namespace vst2host

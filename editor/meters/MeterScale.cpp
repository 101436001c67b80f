#include "editor/meters/MeterScale.h"

#include <cmath>

#include "model/DesignRules.h"

namespace orvel {

float MeterDb(float level) {
    return static_cast<float>(20.0 * std::log10(static_cast<double>(level) + 1e-20));
}

int16_t MeterBarOf(float db) {
    // Beyond +-41 dB the bar is full or dark anyway; limiting first keeps the
    // rounding in range for any level, NaN (dark) included.
    const int half = MeterHeight / 2;
    if (!(db > -(half + 1))) return 0;
    if (db > half + 1) return MeterHeight;
    const int bar = 2 * RoundEven(db) + MeterHeight;
    return static_cast<int16_t>(bar < 0 ? 0 : bar > MeterHeight ? MeterHeight : bar);
}

}  // namespace orvel

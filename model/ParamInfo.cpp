/*
 * Maps channel parameters between normalised and physical values, on linear or exponential scales,
 * and gives the gain, shelf-slope and step-name mappings used elsewhere.
 */
#include "model/ParamInfo.h"

#include <cmath>

namespace orvel {

double ChannelValue(int k, double v) {
    const double lo = ParamMin[k], hi = ParamMax[k];
    // Exponential is geometric: Freq1 at v = 0.5 gives 20 x 20^0.5, about 89.4 Hz.
    if (ChannelParams[k].scale == Scale::Linear) return lo + (hi - lo) * v;
    return lo * std::pow(hi / lo, v);
}

double NormalisedValue(int k, double x) {
    const double lo = ParamMin[k], hi = ParamMax[k];
    const double v =
        ChannelParams[k].scale == Scale::Linear ? (x - lo) / (hi - lo) : std::log(x / lo) / std::log(hi / lo);
    // NaN fails both comparisons and so falls through to 0.
    return v > 1.0 ? 1.0 : v >= 0.0 ? v : 0.0;  // NaN (x <= 0 on an exponential scale) gives 0
}

double DecibelGain(double dB) { return std::pow(10.0, dB / 20.0); }

namespace {
// The gain range's low end and its span as factors.
const double GainAtMin = DecibelGain(GainMinDb);
// A span of 40 dB is a factor of 100. With GainAtMin = 0.1, v = 0.5 gives 0.1 x 10 = 1, which is 0
// dB.
const double GainSpan = DecibelGain(GainMaxDb - GainMinDb);
}  // namespace

double LinearGain(double v) { return GainAtMin * std::pow(GainSpan, v); }

// v from 0 to 1 spans S from 0.05 to 0.707, ReferenceQ.
double ShelfSlope(double v) { return 0.657 * v + 0.05; }

const char* StepName(SharedKind kind, float v) {
    static const char* const slopes[SlopeSteps] = {"48dB/Oct", "24dB/Oct", "12dB/Oct", "6dB/Oct", "OFF"};
    static const char* const types[TypeSteps] = {"Type1", "Type2", "Type3", "Type4"};
    if (kind == SharedKind::Slope) return slopes[StepOf(v, StepCount(kind))];
    if (kind == SharedKind::Type) return types[StepOf(v, StepCount(kind))];
    return nullptr;
}

}  // namespace orvel

// The sample rates the effect takes, and the one check every format and the
// engine make before they use a rate.
#pragma once

namespace orvel {

inline constexpr double MinSampleRate = 1000.0;
inline constexpr double MaxSampleRate = 10.0e6;

// The rate lies within MinSampleRate..MaxSampleRate (false for NaN and the infinities).
constexpr bool SampleRateSupported(double rate) { return rate >= MinSampleRate && rate <= MaxSampleRate; }

}  // namespace orvel

// The sample rates the engine takes; a rate outside them is ignored.
#pragma once

namespace orvel {

inline constexpr double MinSampleRate = 1000.0;
inline constexpr double MaxSampleRate = 10.0e6;

}  // namespace orvel

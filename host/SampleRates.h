// The sample rates orvel-host runs plug-ins at, for every command.
#pragma once

#include <string>

namespace vst2host {

inline constexpr int kLowestRate = 8000;
inline constexpr int kHighestRate = 768000;

inline bool RateAllowed(long long rate) { return rate >= kLowestRate && rate <= kHighestRate; }

// "orvel-host runs plug-ins at 8000 to 768000 Hz", for messages.
inline std::string RateRange() {
    return "orvel-host runs plug-ins at " + std::to_string(kLowestRate) + " to " +
           std::to_string(kHighestRate) + " Hz";
}

}  // namespace vst2host

// Peak-following output level for the meters: instant attack, exponential
// release.
#pragma once

#include <cmath>

namespace orvel {

// The follower's next level after an output of magnitude a: T is float, or
// a vector of floats holding the channels side by side. A select, not a
// larger-of: an infinite level releases to NaN, on every path alike.
template <class T>
__attribute__((always_inline)) inline T FollowedLevel(T level, T a, T release) {
    return level >= a ? level + (a - level) * release : a;
}

inline void FollowLevel(float& level, float output, float release) {
    level = FollowedLevel(level, std::fabs(output), release);
}

}  // namespace orvel

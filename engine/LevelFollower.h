// Peak-following output level for the meters: instant attack, exponential release.
#pragma once

#include <cmath>

namespace orvel {

inline void FollowLevel(float& level, float output, float release) {
    const float a = std::fabs(output);
    if (level >= a)
        level = level + (a - level) * release;
    else
        level = a;
}

}  // namespace orvel

// Reading one normalised value from the editor's active parameter set.
#pragma once

namespace orvel {

// The value at `index`, limited to 0..1 as the effect limits every value it
// receives (NaN gives 0), so that a transient out-of-range marker in the set
// never leaves the mappings' ranges.
inline float ActiveValue(const float* set, int index) {
    const float v = set[index];
    if (v > 1.0f) return 1.0f;
    if (v >= 0.0f) return v;
    return 0.0f;
}

}  // namespace orvel

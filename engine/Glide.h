// The one-pole smoothing filter that glides every filter target, and the
// constants that follow from the sample rate.
#pragma once

#include <cstdint>

namespace orvel {

// T is double, or a vector of doubles gliding several quantities side by side
// with the same operations.
template <class T>
struct GlideCoefficientsOf {
    T b0{}, b1{}, a1{};
};
using GlideCoefficients = GlideCoefficientsOf<double>;

// One step of a glided quantity towards target T; w is its state.
template <class T>
__attribute__((always_inline)) inline T GlideStep(const GlideCoefficientsOf<T>& g, T target, T& w) {
    const T wNew = target - g.a1 * w;
    const T value = g.b0 * wNew + g.b1 * w;
    w = wNew;
    return value;
}

// `Count` quantities glided together for n steps, values to out[i][0..n-1]. The
// states stay in registers: stored through `out`, which may alias them as far
// as the compiler knows, they would make every step wait on memory.
template <int Count>
inline void GlideRuns(const GlideCoefficients& g, const double (&T)[Count], double* const (&w)[Count],
                      double* const (&out)[Count], int n) {
    const GlideCoefficients c = g;
    double target[Count], state[Count];
    for (int i = 0; i < Count; ++i) target[i] = T[i], state[i] = *w[i];
    for (int m = 0; m < n; ++m)
        for (int i = 0; i < Count; ++i) out[i][m] = GlideStep(c, target[i], state[i]);
    for (int i = 0; i < Count; ++i) *w[i] = state[i];
}

struct SampleRateConstants {
    int32_t GlideLength = 0;    // ten time constants of the smoothing filter
    GlideCoefficients glide;    // corner at 63 rad/s
    float MeterRelease = 0.0f;  // release of the level followers, 0.2 s
};

SampleRateConstants ComputeSampleRateConstants(double fs);

}  // namespace orvel

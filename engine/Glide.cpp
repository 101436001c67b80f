/*
 * Derives the glide length, smoothing coefficients and meter release from the sample rate.
 */
#include "engine/Glide.h"

#include <cmath>

#include "model/DesignRules.h"

namespace orvel {

SampleRateConstants ComputeSampleRateConstants(double fs) {
    SampleRateConstants c;
    // At 48000 Hz: 48000 / 63 * 10 ≈ 7619.05, rounded to 7619.
    c.GlideLength = RoundEven(fs / 63.0 * 10.0);
    const double x = 63.0 * (1.0 / fs) * 0.5;
    const double Ks = std::cos(x) / std::sin(x);
    c.glide.b0 = 1.0 / (1.0 + Ks);
    c.glide.b1 = c.glide.b0;
    c.glide.a1 = (1.0 - Ks) / (1.0 + Ks);
    c.MeterRelease = static_cast<float>(1.0 - std::exp(-1.0 / (0.2 * fs)));
    return c;
}

}  // namespace orvel

// The dither noise: (r - 0.5) x 6e-8 rounded to a float, r uniform in [0, 1)
// from the top 53 bits of a Weyl sequence mixed by xorshift-multiply rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Dither.h"

namespace {

TEST(Dither, NoiseIsTheCentredUniformTimesSixE8) {
    for (const uint64_t seed : {uint64_t{1}, uint64_t{7}, uint64_t{0x8000000000000005}, ~uint64_t{0}}) {
        orvel::DitherSource dither(seed);
        uint64_t state = seed;
        float lo = 1.0f, hi = -1.0f;
        for (int n = 0; n < 200000; ++n) {
            uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            const double r = std::ldexp(static_cast<double>(z >> 11), -53);
            const float expected = static_cast<float>((r - 0.5) * 6e-8);
            const float noise = dither.next();
            ASSERT_EQ(noise, expected) << "seed " << seed << ", draw " << n;
            lo = std::fmin(lo, noise), hi = std::fmax(hi, noise);
        }
        // Both ends of +-3e-8 are reached closely.
        EXPECT_LT(lo, -2.99e-8f);
        EXPECT_GT(hi, 2.99e-8f);
    }
}

}  // namespace

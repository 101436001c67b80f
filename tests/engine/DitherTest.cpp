// The dither noise by its definition: (r - 0.5) x 6e-8 rounded to a float,
// r uniform in [0, 1) from a generator seeded once per instance, the same
// value added to every channel of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Dither.h"
#include "tests/engine/EngineRig.h"

namespace {

using namespace orveltest;

// r recovered from a noise value; exact up to the float rounding of the product.
double UniformOf(float noise) { return double(noise) / 6e-8 + 0.5; }

TEST(Dither, NoiseIsTheCentredUniformTimesSixE8) {
    constexpr int Draws = 200000, Bins = 20;
    for (const uint64_t seed : {uint64_t{1}, uint64_t{7}, uint64_t{0x8000000000000005}, ~uint64_t{0}}) {
        SCOPED_TRACE(seed);
        orvel::DitherSource dither(seed);
        std::vector<double> r(Draws);
        int bins[Bins] = {};
        double sum = 0.0, lag = 0.0;
        for (int n = 0; n < Draws; ++n) {
            r[size_t(n)] = UniformOf(dither.next());
            ASSERT_GE(r[size_t(n)], -1e-7) << n;  // within a float's rounding of [0, 1)
            ASSERT_LE(r[size_t(n)], 1.0 + 1e-7) << n;
            ++bins[std::min(Bins - 1, std::max(0, int(r[size_t(n)] * Bins)))];
            sum += r[size_t(n)] - 0.5;
            if (n > 0) lag += (r[size_t(n)] - 0.5) * (r[size_t(n) - 1] - 0.5);
        }
        // Uniform: chi-square of 20 bins below its 0.1 % point (43.8 at 19 degrees
        // of freedom); mean 1/2 and no correlation between neighbours (variance 1/12).
        double chi2 = 0.0;
        for (int b : bins)
            chi2 += (b - Draws / double(Bins)) * (b - Draws / double(Bins)) / (Draws / double(Bins));
        EXPECT_LT(chi2, 43.8);
        EXPECT_NEAR(sum / Draws, 0.0, 5.0 * std::sqrt(1.0 / 12.0 / Draws));
        EXPECT_NEAR(lag / (Draws - 1) * 12.0, 0.0, 5.0 / std::sqrt(double(Draws)));
        // Both ends of +-3e-8 are reached closely.
        EXPECT_LT(*std::min_element(r.begin(), r.end()), 1e-4);
        EXPECT_GT(*std::max_element(r.begin(), r.end()), 1.0 - 1e-4);
    }
}

TEST(Dither, SeedsGiveTheirOwnSequenceAndTheSameSeedTheSame) {
    orvel::DitherSource a(7), b(7), c(8);
    int same = 0;
    for (int n = 0; n < 1000; ++n) {
        const float x = a.next();
        EXPECT_EQ(x, b.next());
        same += x == c.next();
    }
    EXPECT_LT(same, 5);
}

// On silence with every section neutral, the output of each frame is its
// dither: the same on both channels, never above 3e-8, and not the same
// from one frame to the next.
TEST(Dither, EveryChannelOfAFrameGetsTheSameNoise) {
    EngineRig<StereoBuild> rig;
    rig.settle();
    const auto out = rig.run(4096, [](int, long) { return 0.0f; });
    int repeats = 0;
    for (size_t n = 0; n < out[0].size(); ++n) {
        ASSERT_EQ(out[0][n], out[1][n]) << n;
        ASSERT_LE(std::fabs(out[0][n]), 3e-8f * 1.0001f) << n;
        if (n > 0) repeats += out[0][n] == out[0][n - 1];
    }
    EXPECT_LT(repeats, 5);
}

}  // namespace

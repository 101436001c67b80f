// The tiny noise added to every input frame to keep recursive filter states
// away from denormal numbers. A counter-based generator of our own state (a
// Weyl sequence mixed by xorshift-multiply rounds): no allocation, no lock,
// no system call, and successive values do not wait on one another.
#pragma once

#include <cstdint>

namespace orvel {

class DitherSource {
public:
    explicit DitherSource(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { state = seed; }

    // Uniform in [0, 1) with 53 random bits.
    double uniform() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    // Next DitherNoise value: (r - 0.5) x 6e-8 as a 32-bit float.
    float next() { return static_cast<float>((uniform() - 0.5) * 6e-8); }

private:
    uint64_t state;
};

}  // namespace orvel

// The tiny noise added to every input frame to keep recursive filter states
// away from denormal numbers. A xorshift generator of our own state: no
// allocation, no lock, no system call.
#pragma once

#include <cstdint>

namespace orvel {

class DitherSource {
public:
    explicit DitherSource(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { state = seed != 0 ? seed : 0x9E3779B97F4A7C15ull; }

    // Uniform in [0, 1) with 53 random bits.
    double uniform() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<double>((state * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
    }

    // Next DitherNoise value: (r - 0.5) x 6e-8 as a 32-bit float.
    float next() { return static_cast<float>((uniform() - 0.5) * 6e-8); }

private:
    uint64_t state;
};

}  // namespace orvel

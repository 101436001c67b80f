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

    // Next DitherNoise value: (r - 0.5) x 6e-8 as a 32-bit float, r = k x 2^-53
    // uniform in [0, 1) from 53 random bits k. Computed as (k - 2^52) x
    // (6e-8 x 2^-53): r - 0.5 is exactly that integer times 2^-53, and scaling
    // by a power of two is exact, so both forms round the same real number
    // once; this one spares two operations per frame.
    float next() {
        const int64_t centred = static_cast<int64_t>(bits()) - (int64_t{1} << 52);
        return static_cast<float>(static_cast<double>(centred) * (6e-8 * 0x1.0p-53));
    }

private:
    // The next 53 random bits.
    uint64_t bits() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return z >> 11;
    }

    uint64_t state;
};

}  // namespace orvel

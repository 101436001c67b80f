/*
 * Seeds an instance's dither noise. A plain decimal ORVEL_DITHER_SEED gives a fixed seed;
 * otherwise the clock's ticks are mixed with the instance's address.
 */
#include "effect/DitherSeed.h"

#include <chrono>
#include <cstdlib>

namespace orvel {
namespace {

// Accepts only a non-empty run of decimal digits, so "42" gives 42. A sign, a space or any other
// character fails and leaves seed untouched.
bool ParseSeed(const char* text, uint64_t& seed) {
    if (text == nullptr || *text == 0) return false;
    uint64_t value = 0;
    for (const char* s = text; *s != 0; ++s) {
        if (*s < '0' || *s > '9') return false;
        value = value * 10 + static_cast<uint64_t>(*s - '0');
    }
    seed = value;
    return true;
}

}  // namespace

uint64_t DitherSeed(const void* instance) {
    uint64_t seed = 0;
    if (ParseSeed(std::getenv("ORVEL_DITHER_SEED"), seed)) return seed;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(ticks) ^ (reinterpret_cast<uintptr_t>(instance) * 0x9E3779B97F4A7C15ull);
}

}  // namespace orvel

// The seed of an instance's dither noise.
#pragma once

#include <cstdint>

namespace orvel {

// The seed from the environment variable ORVEL_DITHER_SEED (a decimal number),
// so that renders can be repeated to the bit, in either plug-in format; without
// it (or when it is not a plain decimal number) a seed from the clock and the
// instance's address, different for every instance.
uint64_t DitherSeed(const void* instance);

}  // namespace orvel

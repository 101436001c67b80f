// The PNG files of the panel artwork, compiled in from the build's rasterised SVGs,
// each at 100 % (plain name), 150 % (_150) and 200 % (_200). One translation unit
// per file, so a library links only the chassis of its own build.
#pragma once

#include <cstddef>

namespace orvel::artwork::data {

#define ORVEL_ARTWORK_PNG(name)               \
    extern const unsigned char name[];        \
    extern const std::size_t name##_size;     \
    extern const unsigned char name##_150[];  \
    extern const std::size_t name##_150_size; \
    extern const unsigned char name##_200[];  \
    extern const std::size_t name##_200_size;

ORVEL_ARTWORK_PNG(index_pointer)
ORVEL_ARTWORK_PNG(drejeknap)
ORVEL_ARTWORK_PNG(selector_right)
ORVEL_ARTWORK_PNG(selector_left)
ORVEL_ARTWORK_PNG(green_microswitch)
ORVEL_ARTWORK_PNG(red_microswitch)
ORVEL_ARTWORK_PNG(chassis_dual)
ORVEL_ARTWORK_PNG(chassis_stereo)
ORVEL_ARTWORK_PNG(chassis_mono)

#undef ORVEL_ARTWORK_PNG

}  // namespace orvel::artwork::data

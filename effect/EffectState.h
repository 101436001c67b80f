// The byte layout of an effect's saved state, the same in every plug-in format.
//
// All integers are unsigned 32-bit and all values 32-bit IEEE floats, both
// little-endian:
//
//   offset  size   what
//   0       4      the characters "OrvS"
//   4       4      the layout's version (1)
//   8       4      the build's unique ID (model/BuildSettings.h): a state of one
//                  build is never restored into another
//   12      4      P, the number of parameters (52 dual, 32 stereo and mono)
//   16      4      the current program's index
//   20      4      L, the length of its name in bytes (0..51)
//   24      L      the name (Windows-1252, no terminating zero)
//   24+L    4 P    the parameters' values (0..1) in index order
//
// A later version keeps this layout and appends to it, so that it still reads
// version 1; a reader refuses a version later than its own, a short state and
// values outside 0..1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvel::state {

inline constexpr char Magic[4] = {'O', 'r', 'v', 'S'};
inline constexpr uint32_t Version = 1;
inline constexpr size_t MaxNameLength = 51;

// What a state holds, apart from its magic and version.
struct Contents {
    uint32_t uniqueId = 0;
    uint32_t program = 0;
    std::vector<uint8_t> name;
    std::vector<float> values;
};

std::vector<uint8_t> Write(const Contents& contents);
// Reads a state of version 1 (or later layouts this version knows) whose ID and
// parameter count are those given; false for anything else.
bool Read(const uint8_t* data, size_t size, uint32_t uniqueId, uint32_t params, Contents& contents);

}  // namespace orvel::state

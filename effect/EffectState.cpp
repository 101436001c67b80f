/*
 * Serialises and parses the saved-state layout with byte-wise little-endian helpers, so the host's
 * byte order does not matter. Write always stamps the current Version. Read checks the 24-byte
 * header, the name length and the room for the values before reading any value, and it replaces
 * the caller's Contents only once everything has passed.
 */
#include "effect/EffectState.h"

#include <cmath>
#include <cstring>

namespace orvel::state {
namespace {

// The least significant byte comes first: 0x01020304 is written as 04 03 02 01.
void Put(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Get(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

std::vector<uint8_t> Write(const Contents& c) {
    std::vector<uint8_t> out(Magic, Magic + 4);
    Put(out, Version);
    Put(out, c.uniqueId);
    Put(out, static_cast<uint32_t>(c.values.size()));
    Put(out, c.program);
    // A longer name is cut to 51 bytes, the same limit Read enforces.
    const size_t length = c.name.size() < MaxNameLength ? c.name.size() : MaxNameLength;
    Put(out, static_cast<uint32_t>(length));
    out.insert(out.end(), c.name.begin(), c.name.begin() + static_cast<std::ptrdiff_t>(length));
    for (float v : c.values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Put(out, bits);
    }
    return out;
}

bool Read(const uint8_t* data, size_t size, uint32_t uniqueId, uint32_t params, Contents& c) {
    constexpr size_t Header = 24;
    // The header is six four-byte fields before the name.
    if (data == nullptr || size < Header || std::memcmp(data, Magic, 4) != 0) return false;
    const uint32_t version = Get(data + 4);
    if (version < 1 || version > Version) return false;
    if (Get(data + 8) != uniqueId || Get(data + 12) != params) return false;
    const uint32_t length = Get(data + 20);
    // The checks run in this order so that no subtraction wraps. For example, with length 5,
    // params 32 and size 24+5+128, 128/4 = 32 passes. Trailing bytes are accepted.
    if (length > MaxNameLength || size - Header < length || (size - Header - length) / 4 < params)
        return false;
    Contents read;
    read.uniqueId = uniqueId;
    read.program = Get(data + 16);
    read.name.assign(data + Header, data + Header + length);
    const uint8_t* p = data + Header + length;
    for (uint32_t i = 0; i < params; ++i, p += 4) {
        const uint32_t bits = Get(p);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Written this way, a NaN is refused as well.
        if (!(v >= 0.0f && v <= 1.0f)) return false;
        read.values.push_back(v);
    }
    // On any failure c keeps its previous contents.
    c = std::move(read);
    return true;
}

}  // namespace orvel::state

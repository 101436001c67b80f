// Bounded copies into buffers owned by a host.
#pragma once

#include <cstddef>
#include <cstring>

namespace vst2 {

// Copies at most maxChars characters of src and a terminating zero into dst.
inline void CopyString(char* dst, const char* src, size_t maxChars) {
    size_t n = strnlen(src, maxChars);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

}  // namespace vst2

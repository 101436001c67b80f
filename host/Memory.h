// Whether a pointer handed over by a plug-in may be used: checked before it is
// read from or called, so that a bad one is an error rather than a crash.
#pragma once

#include <cstddef>

namespace vst2host {

// All `size` bytes from `p` on can be read.
bool Readable(const void* p, std::size_t size);
// `p` lies in memory mapped for execution (a function's address).
bool Executable(const void* p);

}  // namespace vst2host

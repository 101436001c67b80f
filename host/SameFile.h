// Whether two paths name one file, however they are spelt.
#pragma once

#include <string>

namespace vst2host {

// True when both paths exist and lead to the same file (same device and inode):
// symbolic links, hard links and ".." spellings included.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace vst2host

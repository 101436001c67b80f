#pragma once

#include <string>

namespace vst2host {

// Prints what a host sees of a plug-in; answers the process exit code.
int RunInfo(const std::string& path);

}  // namespace vst2host

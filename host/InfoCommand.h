#pragma once

#include <string>

namespace vst2host {

// Prints what a host sees of a plug-in; throws Failure, answers ExitOk.
int RunInfo(const std::string& path);

}  // namespace vst2host

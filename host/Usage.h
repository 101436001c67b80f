// The help texts of orvel-host.
#pragma once

#include <string>

namespace vst2host {

// Help for one command ("info", "render", "bench"), or for all when `topic` is
// empty or unknown.
std::string UsageText(const std::string& topic);

}  // namespace vst2host

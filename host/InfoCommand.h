// info: what a host sees of a plug-in.
#pragma once

#include <string>

namespace vst2host {

struct InfoOptions {
    std::string plugin;
    std::string program;  // name or index whose values are listed; empty: the plug-in's own
    bool json = false;    // one JSON object instead of the text listing
};

// Prints what a host sees of a plug-in; throws Failure, answers ExitOk.
int RunInfo(const InfoOptions& options);

}  // namespace vst2host

// Which channel of the input file feeds each input of the plug-in.
#pragma once

#include <string>
#include <vector>

namespace vst2host {

// For each plug-in input, the file channel (0-based) that feeds it.
//  - `selection` empty: a file with as many channels as the plug-in has inputs
//    feeds them in order; a mono file feeds every input; anything else is an error.
//  - `selection` "3" or "1,2" (1-based file channels, repeats allowed): one
//    channel per input, or a single channel that feeds every input.
// Throws Failure (ExitUsage) with advice.
std::vector<int> MapInputs(int fileChannels, int pluginInputs, const std::string& selection);

}  // namespace vst2host

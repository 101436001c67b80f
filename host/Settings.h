// Choosing a program and setting parameters from the command line.
#pragma once

#include <string>
#include <vector>

#include "host/EffectRecord.h"

namespace vst2host {

// A NAME=VALUE pair split at the first '='; throws Failure (ExitUsage) without one.
struct Assignment {
    std::string name;
    std::string value;
};
Assignment SplitAssignment(const std::string& text);

// The message for a parameter name that the plug-in does not have, with the
// names that begin like it.
std::string UnknownParameter(EffectRecord& plugin, const std::string& name);

// Index of the program given by index or by name; throws Failure (ExitSetting),
// also when a name belongs to several programs.
int32_t FindProgram(EffectRecord& plugin, const std::string& nameOrIndex);

// The normalised value for VALUE of parameter `index` (see FindNormalised). The
// parameter ends up at that value.
float ResolveValue(EffectRecord& plugin, int32_t index, const std::string& name, const std::string& value);

// Selects the program (when given), then sets each NAME=VALUE in order, so that a
// later value is read with the earlier ones in place. Throws Failure.
void ApplySettings(EffectRecord& plugin, const std::string& program, const std::vector<std::string>& sets);

}  // namespace vst2host

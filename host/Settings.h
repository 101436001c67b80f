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

// One NAME=VALUE for a parameter the plug-in has.
struct Setting {
    Assignment assignment;
    int32_t index;
    bool stepped;  // a switch or a stepped parameter (see IsStepped)
};

// The settings in the order they are applied, whatever the order given:
// switches and stepped parameters first, then the others, each group in the
// order given; so a value that depends on a switch (a shelf's Q on the shelf
// switch) is read with the switch in place. A name the plug-in does not have is
// an error (Failure, ExitSetting) when `required`, else left out.
std::vector<Setting> OrderSettings(EffectRecord& plugin, const std::vector<std::string>& sets, bool required);

// Sets each in turn; a value refused after switches or steps were set says which.
void ApplyOrdered(EffectRecord& plugin, const std::vector<Setting>& settings);

// A parameter's value as a report shows it: its display, or on/off for a switch.
std::string TakenValue(EffectRecord& plugin, int32_t index);

// Selects the program (when given), then applies the settings in the order of
// OrderSettings. Throws Failure.
void ApplySettings(EffectRecord& plugin, const std::string& program, const std::vector<std::string>& sets);

}  // namespace vst2host

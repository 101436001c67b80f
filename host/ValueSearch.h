// Turning a value as a person writes it ("+4.5dB", "250Hz", "Type2", "0.25")
// into the normalised value of a parameter, by searching its display texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vst2host {

// What the parameter shows at normalised value r (display text and label).
using ShownAt = std::function<std::string(float r)>;

// A value is written as the parameter shows it, and looked for among the texts
// it shows over 0..1: a text shown as written (case and spaces aside), or else
// the number in the same unit closest to the one asked for, a unit written
// with an SI prefix or a prefix alone ("3kHz", "3 k") scaled; a bare number only
// where the parameter shows bare numbers. A stepped parameter (few texts) takes
// only its steps, by text, by number or by index in the order StepTexts lists. A parameter that shows no text
// at all (a switch) takes on (1) and off (0). "norm:R" is the normalised value R itself, 0..1. The answer is
// the middle of the stretch of values that show that text, or the end of the range when the stretch reaches
// it. Throws Failure (ExitSetting) with a message that names `name` and the problem.
float FindNormalised(const std::string& name, const std::string& value, const ShownAt& shown);

// Whether the parameter is a switch (shows no text) or stepped (shows few texts).
bool IsStepped(const ShownAt& shown);

// The texts a stepped parameter shows, in the order they appear over 0..1: its
// steps, by index; empty for a switch and for a parameter with many values.
std::vector<std::string> StepTexts(const ShownAt& shown);

}  // namespace vst2host

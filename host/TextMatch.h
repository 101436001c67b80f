// Comparing names and display texts the way a person types them.
#pragma once

#include <string>

namespace vst2host {

// Lower case without white space, every kind of apostrophe as a plain one:
// "24 dB/Oct" and "24db/oct" compare equal, so do "Old´n" and "old'n".
std::string Folded(const std::string& text);

// The text without white space at either end.
std::string Trimmed(const std::string& text);

// A number at the start of `text` (sign, digits, decimal point, exponent; no
// "inf" or "nan", no decimal comma) and what follows it, trimmed, as
// orvel::ReadTypedValue reads them. False when there is no number.
bool SplitNumber(const std::string& text, double& number, std::string& rest);

// A plug-in's text as UTF-8: kept when it already is valid UTF-8, otherwise read
// as Windows-1252, the code page VST 2 texts are usually written in.
std::string AsUtf8(const std::string& text);

}  // namespace vst2host

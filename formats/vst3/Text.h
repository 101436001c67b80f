// Texts between the effect's 8-bit strings and the host's UTF-16 ones.
#pragma once

#include <string>

#include "pluginterfaces/vst/vsttypes.h"

namespace orvel::vst3 {

// Copies a Latin-1 text (the program names and display texts use no other
// characters) into a String128, cut to 127 characters and a zero.
void ToString128(const char* text, Steinberg::Vst::String128 out);
// A zero-terminated UTF-16 text as UTF-8, at most `limit` code units read; a
// code unit outside Latin-1 becomes '?', so that it matches nothing.
std::string FromUtf16(const Steinberg::Vst::TChar* text, int limit = 128);

}  // namespace orvel::vst3

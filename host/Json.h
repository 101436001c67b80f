// Writing JSON text.
#pragma once

#include <string>

namespace vst2host {

// `text` (UTF-8) as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);

}  // namespace vst2host

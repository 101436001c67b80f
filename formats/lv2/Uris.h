// The stable identifiers of the LV2 plug-ins, their editor and their presets.
#pragma once

#include <string>

#include "model/BuildSettings.h"

namespace orvel::lv2uri {

inline constexpr const char* Base = "https://tolvern.audio/lv2/";

template <class B>
std::string Plugin() {
    return std::string(Base) + B::LibraryName;
}
template <class B>
std::string Ui() {
    return Plugin<B>() + "#ui";
}
template <class B>
std::string Preset(int program) {
    return Plugin<B>() + "/preset/" + std::to_string(program);
}

}  // namespace orvel::lv2uri

// The identities a VST 3 host stores: the three builds' class IDs and the IDs
// of the parameters this edition adds. Never to change: hosts save them in
// their sessions.
#pragma once

#include <cstdint>

#include "model/BuildSettings.h"
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace orvel::vst3 {

// A build's class ID: the 16 bytes "TolvOrvlVST3" followed by the four
// characters of the build's VST 2 unique ID (model/BuildSettings.h), the same
// bytes on every platform: "TolvOrvlVST3t132" (Orvel), "TolvOrvlVST31x36"
// (OrvelS), "TolvOrvlVST33875" (OrvelM).
template <class B>
void ClassId(Steinberg::TUID id) {
    constexpr char Prefix[] = "TolvOrvlVST3";
    for (int i = 0; i < 12; ++i) id[i] = Prefix[i];
    const auto u = static_cast<uint32_t>(B::UniqueId);
    for (int i = 0; i < 4; ++i) id[12 + i] = static_cast<char>((u >> (24 - 8 * i)) & 0xFF);
}

// The effect's parameters keep their index as their ID (0 .. P-1); these follow.
inline constexpr Steinberg::Vst::ParamID BypassId = 1000;
inline constexpr Steinberg::Vst::ParamID ProgramId = 1001;
// The one program list, of the factory programs, on the root unit.
inline constexpr Steinberg::Vst::ProgramListID ProgramListId = 1;

}  // namespace orvel::vst3

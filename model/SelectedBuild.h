// The build a library is compiled for, chosen by ORVEL_VARIANT (0 dual, 1 stereo, 2 mono).
#pragma once

#include <type_traits>

#include "model/BuildSettings.h"

#ifndef ORVEL_VARIANT
#error "ORVEL_VARIANT must be defined by the build (0 dual, 1 stereo, 2 mono)"
#endif

namespace orvel {
using Build = std::conditional_t<ORVEL_VARIANT == 0, DualBuild,
                                 std::conditional_t<ORVEL_VARIANT == 1, StereoBuild, MonoBuild>>;
}  // namespace orvel

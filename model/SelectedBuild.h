// The build a library is compiled for, chosen by ORVEL_VARIANT (0 dual, 1 stereo, 2 mono).
#pragma once

#include <type_traits>

#include "model/BuildSettings.h"

#ifndef ORVEL_VARIANT
#error "ORVEL_VARIANT must be defined by the build (0 dual, 1 stereo, 2 mono)"
#endif

// Code compiled once per build lives in an inline namespace of its build
// (build0, build1, build2), so that one module may hold all three builds.
#define ORVEL_BUILD_NAMESPACE ORVEL_BUILD_NAMESPACE_OF(ORVEL_VARIANT)
#define ORVEL_BUILD_NAMESPACE_OF(variant) ORVEL_BUILD_NAMESPACE_JOIN(variant)
#define ORVEL_BUILD_NAMESPACE_JOIN(variant) build##variant

namespace orvel {
using Build = std::conditional_t<ORVEL_VARIANT == 0, DualBuild,
                                 std::conditional_t<ORVEL_VARIANT == 1, StereoBuild, MonoBuild>>;
}  // namespace orvel

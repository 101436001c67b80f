// The frequency range the response display shows in full, Hz. ParamInfo.h
// checks that every frequency parameter's range lies within it.
#pragma once

namespace orvel {

inline constexpr float FullRangeMinHz = 10.0f;
inline constexpr float FullRangeMaxHz = 20000.0f;

}  // namespace orvel

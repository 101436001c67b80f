// Which response curves a parameter change makes stale.
#pragma once

#include <cstdint>

namespace orvel {

// Bit c set: curve c (section + 7 x channel set) depends on parameter `index`
// of build B. Output gains, reserved and invalid indices affect no curve.
template <class B>
uint32_t CurvesOfParameter(int index);

}  // namespace orvel

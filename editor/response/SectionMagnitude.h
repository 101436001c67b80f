// Magnitude of a section's continuous-time prototype at one frequency.
#pragma once

#include "SectionShape.h"

namespace orvel {

// |H(j f / fc)| of the section, linear. The display stores it as float; it is
// also the reference for comparing the display with the engine's response.
double SectionMagnitude(const SectionShape& shape, float hz);

}  // namespace orvel

// Magnitude of a section's continuous-time prototype at one frequency.
#pragma once

#include "editor/response/SectionShape.h"

namespace orvel {

// |H(j f / fc)| of the section, linear. The display stores it as float; it is
// also the reference for comparing the display with the engine's response.
double SectionMagnitude(const SectionShape& shape, float hz);

// Analog magnitude of curve `curve` (section + 7 x channel set) of build B at
// `hz` for a parameter set: what the display draws, without the peak marker.
// Comparing it with the engine's measured response well below the Nyquist
// frequency checks that display and engine agree.
template <class B>
double AnalogMagnitude(int curve, const float* activeSet, float hz) {
    return SectionMagnitude(DesignSection<B>(curve, activeSet), hz);
}

}  // namespace orvel

// The once-per-block pass that takes the parameter change flags and
// recomputes the targets of the sections that changed, starting their glides.
#pragma once

#include "EngineState.h"
#include "ParamStore.h"

namespace orvel {

template <class B>
void UpdateCoefficients(EngineState<B>& s, ParamStore<B::NumParams>& params);

}  // namespace orvel

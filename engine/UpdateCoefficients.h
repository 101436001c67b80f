// The once-per-block pass that takes the parameter change flags and
// recomputes the targets of the sections that changed, starting their glides.
// Answers whether anything changed.
#pragma once

#include "engine/EngineState.h"
#include "engine/ParamStore.h"

namespace orvel {

template <class B>
bool UpdateCoefficients(EngineState<B>& s, ParamStore<B::NumParams>& params);

}  // namespace orvel

// The reference path: one frame at a time through dither, low cut, bands 1
// to 5, high cut, output gain and level followers, exactly in the order that
// defines the engine's output. Faster paths must give identical bits.
#pragma once

#include <cstdint>

#include "engine/EngineState.h"

namespace orvel {

// Carries one frame: in[c] is the input of channel c, out[c] receives its output.
template <class B>
void ProcessSample(EngineState<B>& s, const float* in, float* out);

// ProcessSample over a block; adds to the outputs when accumulate is set.
template <class B>
void ProcessBlockReference(EngineState<B>& s, const float* const* inputs, float* const* outputs,
                           int32_t frames, bool accumulate);

}  // namespace orvel

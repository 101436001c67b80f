// The cascade as one pipeline of AVX2 registers, each holding two stages of
// both channels (or of AVX-512 registers, four stages each); it also takes
// the run's inputs and gives its outputs. The
// register layout and the ways its coefficients are fed are drawn in
// engine/README.md.
#pragma once

#include "engine/Cascade.h"

namespace orvel {

// RunCascade's wide pipeline, on a CPU with AVX2: `frames` frames from io's
// inputs through `count` stages (first `cuts` cuts, then `bands` bands, then
// cuts) to io's outputs. `steps` has room for frames + count records.
void RunWideCascade(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* stages, int cuts,
                    int bands, int count);
// The same with AVX-512 registers, on a CPU that has them.
void RunWideCascade512(FrameIo& io, WideRecord* steps, int frames, const CascadeStage* stages, int cuts,
                       int bands, int count);

}  // namespace orvel

// A pipelined cascade of second-order sections: in step t, stage s works on
// sample t - s, so the stages of one step are independent of each other and
// run side by side instead of waiting on one another. Both audio channels
// share one SSE2 register (or one slot of an AVX2 or AVX-512 register). The arithmetic
// of every section is the reference path's, operation for operation, so the
// results are identical.
#pragma once

#include <cstddef>

#include "engine/FrameIo.h"
#include "engine/ZeroedArray.h"

namespace orvel {

// Coefficients of one stage for one sample; lane c is audio channel c.
// g is the band's glided gain minus 1 (unused by cut stages).
struct alignas(16) StageCoefficients {
    double b0[2], b1[2], b2[2], a1[2], a2[2], g[2];
};

// One frame of working samples, lane c being audio channel c.
struct alignas(16) Frame2 {
    double x[2];
};

// Room for the coefficients of the stages of one wide register for one step
// (four stages in AVX-512 registers).
struct alignas(64) WideRecord {
    double b0[8], b1[8], b2[8], a1[8], a2[8], g[8];
};

// The registers a cascade runs in: SSE2 (one stage each), AVX2 (two) or
// AVX-512 (four). Every width gives the same bits.
enum class Width { Narrow, Avx2, Avx512 };

// Room for a run's intermediate values: the narrow cascade's working samples,
// or, step by step, the coefficients of the wide cascade's one register with
// a varying stage.
struct CascadeScratch {
    ZeroedArray<Frame2> frames;
    ZeroedArray<WideRecord> steps;
    CascadeScratch(int maxFrames, int maxStages)
        : frames(size_t(maxFrames)), steps(size_t(maxFrames + maxStages)) {}
};

struct GlidingBand;

struct CascadeStage {
    const StageCoefficients* coef;  // coefficients of the segment's first sample
    ptrdiff_t stride;               // 1: one record per sample; 0: constant
    double* state;                  // w1[2], w2[2]
    // A band glided and designed during the run instead (wide cascade only,
    // and then the only stage that varies); coef is not read.
    GlidingBand* gliding = nullptr;
};

// Runs `frames` frames from io's inputs through the stages to io's outputs:
// first `cuts` cut stages (output u), then `bands` band stages (output
// x + u g), then the remaining cut stages up to `count`. With AVX2 or AVX-512,
// all stages run in one pipeline of wide registers (two or four stages in
// each) that also takes the inputs and gives the outputs; with SSE2, the
// stages run in groups of four over the scratch's frames. The results are
// the same. A gliding
// band's glide advances by `frames` samples. The scratch has room for
// `frames` frames and `count` stages.
void RunCascade(FrameIo& io, CascadeScratch& scratch, int frames, const CascadeStage* stages, int cuts,
                int bands, int count, Width width);

// Whether this CPU has the registers of `width`.
bool WidthAvailable(Width width);
// The widest registers this CPU has.
Width WidestAvailable();

}  // namespace orvel

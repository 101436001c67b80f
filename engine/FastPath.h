// The fast path: the same frames as ProcessSample, computed in passes over
// chunks of a block. Glides and coefficients first, each in a pass of its
// own; then dither, filters, output gain, output and level followers in one
// pipelined cascade. A band that glides alone (the common case of one gain
// automated) is glided and designed within the wide cascade instead. Gives
// bits identical to the reference path.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Cascade.h"
#include "engine/EngineState.h"
#include "engine/GlidingBand.h"
#include "engine/ZeroedArray.h"
#include "model/BuildSettings.h"

namespace orvel {

template <class B>
class FastPath {
public:
    static constexpr int Chunk = 256;
    static constexpr int MaxStages = 2 * MaxCutSections + NumBands;

    FastPath();
    // The cascade's registers (one the CPU has); the results are the same.
    void useWidth(Width w) { width = w, wide = w != Width::Narrow, reset(); }
    // Parameters were taken: the chunk's records are made anew, but for
    // sections that glided in neither chunk (a change to a section starts its
    // glide; a cut's order and a band's switch are checked on their own).
    void changed() { steady = false; }
    // The engine's state changed other than by parameters or glides (a new
    // sample rate, suspend, resume, another path): every record is made anew.
    void reset() {
        steady = false;
        keptOrder[0] = keptOrder[1] = -1;
        for (bool& kept : keptBand) kept = false;
    }
    void process(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t frames,
                 bool accumulate);

private:
    // Where a section's stages take their coefficients from in this chunk.
    struct Source {
        const StageCoefficients* coef = nullptr;
        ptrdiff_t stride = 0;
        GlidingBand* gliding = nullptr;
    };

    static bool anyGlides(const EngineState<B>& s);
    void chunk(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t offset, int n,
               bool accumulate);
    template <bool HighCut>
    void glideCut(EngineState<B>& s, int n);
    void glideBand(EngineState<B>& s, int k, int n);
    int generatedBand(const EngineState<B>& s, int n) const;
    int runLength(const EngineState<B>& s, int32_t left) const;
    void glideOutput(EngineState<B>& s, int n);
    // The lanes (bit L: lane L) that channel set `set` feeds.
    static unsigned lanesOf(int set);
    void filter(EngineState<B>& s, const float* const* inputs, float* const* outputs, int32_t offset, int n,
                bool accumulate);

    CascadeScratch scratch{Chunk, MaxStages};
    std::vector<double> gains;  // output gain per frame, two lanes
    double constantGain[2] = {};
    ptrdiff_t gainStride = 0;
    std::vector<double> runK, runQ, runJ, runG;  // glided values of one section, per frame
    // Chunk records per stage slot, one allocation each: small enough for the
    // allocator's pools, so a new instance maps no memory of its own for them.
    std::vector<ZeroedArray<StageCoefficients>> perSample;
    StageCoefficients constant[MaxStages];
    Source low[MaxCutSections], band[NumBands], high[MaxCutSections];
    int bandFrames[NumBands] = {};  // leading frames of the chunk in which band k is filtered
    GlidingBand generator;          // band `generated`, glided within the cascade (or none: -1)
    int generated = -1;
    // The last chunk began with nothing gliding and nothing has changed since:
    // its stage records and output gains hold for the next chunk.
    bool steady = false;
    // The constant records of a section not gliding in the last chunk: the
    // low and high cut's order they were made for (-1: none), and each band's.
    int keptOrder[2] = {-1, -1};
    bool keptBand[NumBands] = {};
    Width width = WidestAvailable();
    bool wide = width != Width::Narrow;  // a pipeline of wide registers
};

extern template class FastPath<DualBuild>;
extern template class FastPath<StereoBuild>;
extern template class FastPath<MonoBuild>;

}  // namespace orvel

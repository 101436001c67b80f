// Everything the engine keeps between blocks, for one effect instance.
// Channel sets hold targets, glides and coefficients; audio channels hold
// filter states. All 64-bit unless said otherwise.
#pragma once

#include <cstdint>

#include "engine/Coefficients.h"
#include "engine/Dither.h"
#include "engine/Glide.h"
#include "model/ParamLayout.h"

namespace orvel {

constexpr int MaxCutSections = 4;

struct BandSection {
    double K = 0.0, Q = 0.0, G = 0.0;     // targets
    double wK = 0.0, wQ = 0.0, wG = 0.0;  // glide states
    Biquad c;
    double Gc = 0.0;  // current glided gain
    int32_t GlideCounter = 0;
    // A glide has started since construction: until then the glide states
    // are zero and a band that is off has nothing to glide out of.
    bool HasGlided = false;
};

struct CutSection {
    double K = 0.0, J = 0.0;    // targets
    double wK = 0.0, wJ = 0.0;  // glide states
    Biquad c[MaxCutSections];
    int32_t GlideCounter = 0;
};

struct OutputGain {
    double G = 0.0;   // target
    double w = 0.0;   // glide state
    double Oc = 0.0;  // current glided gain
    int32_t GlideCounter = 0;
};

// Targets, glides and coefficients driven by one channel block of parameters.
struct ChannelSet {
    CutSection lowCut;
    BandSection band[NumBands];
    CutSection highCut;
    OutputGain out;
};

struct FilterState {
    double w1 = 0.0, w2 = 0.0;
};

// Filter states of one audio channel.
struct ChannelStates {
    FilterState lowCut[MaxCutSections];
    FilterState band[NumBands];
    FilterState highCut[MaxCutSections];
};

template <class B>
struct EngineState {
    static constexpr int Sets = B::ChannelSets;
    static constexpr int Channels = B::NumChannels;
    // The channel set whose coefficients filter audio channel c.
    static constexpr int SetOf(int c) { return Sets == 1 ? 0 : c; }

    double SampleRateHz = 44100.0;
    bool SampleRateChanged = true;
    bool WarmupPending = true;
    int32_t GlideLength = 0;
    GlideCoefficients glide;
    float MeterRelease = 0.0f;

    int32_t LowCutOrder = 0, HighCutOrder = 0;
    bool LowShelfOn = false, HighShelfOn = false;
    // On switches of the bands as read at the start of the block.
    bool BandOn[NumBands] = {};

    ChannelSet sets[Sets];
    ChannelStates states[Channels];
    float LevelFollower[Channels] = {};
    float DitherNoise = 0.0f;
    DitherSource dither;
};

}  // namespace orvel

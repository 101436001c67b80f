/*
 * Runs the reference path one frame at a time: dither added to every channel, then low cut, each
 * band, high cut, output gain and level followers. Each stage first takes one glide step for every
 * channel set whose section still has steps left, then filters each channel with its set's
 * coefficients. Glides therefore advance once per frame, however many channels share a set.
 * ProcessBlockReference feeds ProcessSample frame by frame and writes or adds its outputs.
 */
#include "engine/ProcessSample.h"

#include "engine/FilterDesign.h"
#include "engine/LevelFollower.h"
#include "engine/SectionGlide.h"
#include "engine/SectionStep.h"
#include "model/BuildSettings.h"

namespace orvel {
namespace {

template <class B, bool HighCut>
void CutStage(EngineState<B>& s, double* x) {
    const int order = HighCut ? s.HighCutOrder : s.LowCutOrder;
    for (ChannelSet& set : s.sets) {
        CutSection& cut = HighCut ? set.highCut : set.lowCut;
        if (cut.GlideCounter > 0) GlideCutSection<HighCut>(cut, s.glide, order);
    }
    // Sections outer, channels inner: each channel still passes its sections in order, rewriting
    // x[c] in place.
    for (int i = 0; i < CutSections(order); ++i)
        for (int c = 0; c < B::NumChannels; ++c) {
            const CutSection& cut = HighCut ? s.sets[s.SetOf(c)].highCut : s.sets[s.SetOf(c)].lowCut;
            FilterState& st = HighCut ? s.states[c].highCut[i] : s.states[c].lowCut[i];
            SectionStep(cut.c[i], st.w1, st.w2, x[c], x[c]);
        }
}

template <class B>
void BandStage(EngineState<B>& s, int k, double* x) {
    int gliding = 0;
    for (ChannelSet& set : s.sets) {
        BandSection& band = set.band[k];
        if (band.GlideCounter > 0) GlideBandSection(s, k, band);
        gliding += band.GlideCounter;
    }
    // An off band is skipped only once no set has glide steps left, so its gain first glides to
    // unity and its offset to zero.
    if (!s.BandOn[k] && gliding <= 0) return;
    for (int c = 0; c < B::NumChannels; ++c) {
        const BandSection& band = s.sets[s.SetOf(c)].band[k];
        FilterState& st = s.states[c].band[k];
        double u;
        SectionStep(band.c, st.w1, st.w2, x[c], u);
        BandOutput(x[c], u, GainOffset(band.Gc), x[c]);
    }
}

}  // namespace

template <class B>
void ProcessSample(EngineState<B>& s, const float* in, float* out) {
    constexpr int C = B::NumChannels;
    // One dither value serves every channel of the frame and stays in the state.
    s.DitherNoise = s.dither.next();
    double x[C];
    for (int c = 0; c < C; ++c) x[c] = static_cast<double>(in[c]) + static_cast<double>(s.DitherNoise);
    CutStage<B, false>(s, x);
    for (int k = 0; k < NumBands; ++k) BandStage(s, k, x);
    CutStage<B, true>(s, x);
    for (ChannelSet& set : s.sets) {
        if (set.out.GlideCounter > 0) GlideOutputGain(set.out, s.glide);
    }
    // The gain is read after this frame's glide step.
    for (int c = 0; c < C; ++c) out[c] = static_cast<float>(x[c] * s.sets[s.SetOf(c)].out.Oc);
    for (int c = 0; c < C; ++c) FollowLevel(s.LevelFollower[c], out[c], s.MeterRelease);
}

template <class B>
void ProcessBlockReference(EngineState<B>& s, const float* const* inputs, float* const* outputs,
                           int32_t frames, bool accumulate) {
    constexpr int C = B::NumChannels;
    for (int32_t n = 0; n < frames; ++n) {
        float in[C], y[C];
        for (int c = 0; c < C; ++c) in[c] = inputs[c][n];
        ProcessSample(s, in, y);
        // Accumulation adds in float, after the output has been rounded.
        for (int c = 0; c < C; ++c) outputs[c][n] = accumulate ? outputs[c][n] + y[c] : y[c];
    }
}

// Explicit instantiations for the three builds, the only definitions of these templates.
#define ORVEL_INSTANTIATE(B)                                            \
    template void ProcessSample(EngineState<B>&, const float*, float*); \
    template void ProcessBlockReference(EngineState<B>&, const float* const*, float* const*, int32_t, bool);
ORVEL_INSTANTIATE(DualBuild)
ORVEL_INSTANTIATE(StereoBuild)
ORVEL_INSTANTIATE(MonoBuild)
#undef ORVEL_INSTANTIATE

}  // namespace orvel

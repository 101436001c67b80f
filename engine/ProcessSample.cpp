#include "ProcessSample.h"

#include "BuildSettings.h"
#include "FilterDesign.h"
#include "LevelFollower.h"

namespace orvel {
namespace {

// One second-order section on one channel; returns the section output u.
inline double Section(const Biquad& c, FilterState& st, double x) {
    const double w = x - c.a1 * st.w1 - c.a2 * st.w2;
    const double u = c.b0 * w + c.b1 * st.w1 + c.b2 * st.w2;
    st.w2 = st.w1;
    st.w1 = w;
    return u;
}

// Glides a cut's K and J one step and recomputes its sections' coefficients.
template <bool HighCut>
void GlideCut(CutSection& cut, const GlideCoefficients& g, int order) {
    const double K = GlideStep(g, cut.K, cut.wK);
    const double J = GlideStep(g, cut.J, cut.wJ);
    if (order == 1) {
        cut.c[0] = HighCut ? LowPassFirstOrder(K) : HighPassFirstOrder(K);
    } else {
        for (int i = 0; 2 * i < order; ++i) {
            const double Qi = ButterworthQ[order / 2 - 1][i] * J;
            cut.c[i] = HighCut ? LowPassCoefficients(K, Qi) : HighPassCoefficients(K, Qi);
        }
    }
    --cut.GlideCounter;
}

template <class B, bool HighCut>
void CutStage(EngineState<B>& s, double* x) {
    const int order = HighCut ? s.HighCutOrder : s.LowCutOrder;
    for (ChannelSet& set : s.sets) {
        CutSection& cut = HighCut ? set.highCut : set.lowCut;
        if (cut.GlideCounter > 0) GlideCut<HighCut>(cut, s.glide, order);
    }
    for (int i = 0; 2 * i < order; ++i)
        for (int c = 0; c < B::NumChannels; ++c) {
            const CutSection& cut = HighCut ? s.sets[s.SetOf(c)].highCut : s.sets[s.SetOf(c)].lowCut;
            FilterState& st = HighCut ? s.states[c].highCut[i] : s.states[c].lowCut[i];
            x[c] = Section(cut.c[i], st, x[c]);
        }
}

// The coefficients of band k's kind from glided K and Q.
template <class B>
Biquad BandCoefficients(const EngineState<B>& s, int k, double K, double Q) {
    if (k == 0 && s.LowShelfOn) return LowPassCoefficients(K, Q);
    if (k == NumBands - 1 && s.HighShelfOn) return HighPassCoefficients(K, Q);
    return PeakCoefficients(K, Q);
}

template <class B>
void BandStage(EngineState<B>& s, int k, double* x) {
    int gliding = 0;
    for (ChannelSet& set : s.sets) {
        BandSection& band = set.band[k];
        if (band.GlideCounter > 0) {
            const double K = GlideStep(s.glide, band.K, band.wK);
            const double Q = GlideStep(s.glide, band.Q, band.wQ);
            band.Gc = GlideStep(s.glide, s.BandOn[k] ? band.G : 1.0, band.wG);
            band.c = BandCoefficients(s, k, K, Q);
            --band.GlideCounter;
        }
        gliding += band.GlideCounter;
    }
    if (!s.BandOn[k] && gliding <= 0) return;
    for (int c = 0; c < B::NumChannels; ++c) {
        const BandSection& band = s.sets[s.SetOf(c)].band[k];
        const double u = Section(band.c, s.states[c].band[k], x[c]);
        x[c] = x[c] + u * (band.Gc - 1.0);
    }
}

}  // namespace

template <class B>
void ProcessSample(EngineState<B>& s, const float* in, float* out) {
    constexpr int C = B::NumChannels;
    s.DitherNoise = s.dither.next();
    double x[C];
    for (int c = 0; c < C; ++c) x[c] = static_cast<double>(in[c]) + static_cast<double>(s.DitherNoise);
    CutStage<B, false>(s, x);
    for (int k = 0; k < NumBands; ++k) BandStage(s, k, x);
    CutStage<B, true>(s, x);
    for (ChannelSet& set : s.sets) {
        if (set.out.GlideCounter > 0) {
            set.out.Oc = GlideStep(s.glide, set.out.G, set.out.w);
            --set.out.GlideCounter;
        }
    }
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
        for (int c = 0; c < C; ++c) outputs[c][n] = accumulate ? outputs[c][n] + y[c] : y[c];
    }
}

#define ORVEL_INSTANTIATE(B)                                                                  \
    template void ProcessSample(EngineState<B>&, const float*, float*);                       \
    template void ProcessBlockReference(EngineState<B>&, const float* const*, float* const*, \
                                        int32_t, bool);
ORVEL_INSTANTIATE(DualBuild)
ORVEL_INSTANTIATE(StereoBuild)
ORVEL_INSTANTIATE(MonoBuild)
#undef ORVEL_INSTANTIATE

}  // namespace orvel

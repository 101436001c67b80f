// One glide step of a cut or a band and the coefficients that follow from
// it, shared by the reference path and the fast path.
#pragma once

#include "Coefficients.h"
#include "EngineState.h"
#include "FilterDesign.h"
#include "Glide.h"

namespace orvel {

// Glides a cut's K and J one step and recomputes its sections' coefficients.
template <bool HighCut>
inline void GlideCutSection(CutSection& cut, const GlideCoefficients& g, int order) {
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

// Glides band k's K, Q and gain one step (the gain towards unity while the
// band is off) and recomputes the coefficients of the band's kind.
template <class B>
inline void GlideBandSection(const EngineState<B>& s, int k, BandSection& band) {
    const double K = GlideStep(s.glide, band.K, band.wK);
    const double Q = GlideStep(s.glide, band.Q, band.wQ);
    band.Gc = GlideStep(s.glide, s.BandOn[k] ? band.G : 1.0, band.wG);
    if (k == 0 && s.LowShelfOn)
        band.c = LowPassCoefficients(K, Q);
    else if (k == NumBands - 1 && s.HighShelfOn)
        band.c = HighPassCoefficients(K, Q);
    else
        band.c = PeakCoefficients(K, Q);
    --band.GlideCounter;
}

// Glides the output gain of a channel set one step.
inline void GlideOutputGain(OutputGain& out, const GlideCoefficients& g) {
    out.Oc = GlideStep(g, out.G, out.w);
    --out.GlideCounter;
}

}  // namespace orvel

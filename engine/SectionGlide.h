// One glide step of a cut, a band or the output gain and the coefficients
// that follow from it, as the reference path takes it sample by sample; the
// kinds of section are shared with the fast path.
#pragma once

#include "engine/CoefficientRun.h"
#include "engine/EngineState.h"
#include "engine/FilterDesign.h"
#include "engine/Glide.h"
#include "model/DesignRules.h"

namespace orvel {

// The kind of band k's section: a shelf's coefficients take the pass forms.
template <class B>
inline SectionKind BandKind(const EngineState<B>& s, int k) {
    switch (ShapeOfBand(k, s.LowShelfOn, s.HighShelfOn)) {
    case BandShape::LowShelf: return SectionKind::LowPass;
    case BandShape::HighShelf: return SectionKind::HighPass;
    case BandShape::Peak: break;
    }
    return SectionKind::Peak;
}

// The kind of a cut's sections for its order (1: first order).
inline SectionKind CutKind(bool highCut, int order) {
    if (order == 1) return highCut ? SectionKind::LowPassFirstOrder : SectionKind::HighPassFirstOrder;
    return highCut ? SectionKind::LowPass : SectionKind::HighPass;
}

// Glides a cut's K and J one step and recomputes its sections' coefficients.
template <bool HighCut>
inline void GlideCutSection(CutSection& cut, const GlideCoefficients& g, int order) {
    const double K = GlideStep(g, cut.K, cut.wK);
    const double J = GlideStep(g, cut.J, cut.wJ);
    for (int i = 0; i < CutSections(order); ++i)
        cut.c[i] =
            SectionCoefficients(CutKind(HighCut, order), K, order == 1 ? 1.0 : CutSectionQ(order, i, J));
    --cut.GlideCounter;
}

// Glides band k's K, Q and gain one step (the gain towards unity while the
// band is off) and recomputes the coefficients of the band's kind.
template <class B>
inline void GlideBandSection(const EngineState<B>& s, int k, BandSection& band) {
    const double K = GlideStep(s.glide, band.K, band.wK);
    const double Q = GlideStep(s.glide, band.Q, band.wQ);
    band.Gc = GlideStep(s.glide, s.BandOn[k] ? band.G : 1.0, band.wG);
    band.c = SectionCoefficients(BandKind(s, k), K, Q);
    --band.GlideCounter;
}

// Glides the output gain of a channel set one step.
inline void GlideOutputGain(OutputGain& out, const GlideCoefficients& g) {
    out.Oc = GlideStep(g, out.G, out.w);
    --out.GlideCounter;
}

}  // namespace orvel

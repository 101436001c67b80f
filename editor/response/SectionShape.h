// The continuous-time shape of one filter section as the response display
// evaluates it: which prototype, its corner or centre and its qualities,
// derived from the active parameter set.
#pragma once

#include "model/ParamLayout.h"

namespace orvel {

// Low cut, bands 1 to 5, high cut.
constexpr int SectionsPerChannel = NumBands + 2;
constexpr int LowCutSection = 0;
constexpr int HighCutSection = NumBands + 1;

// Number of response curves of build B: seven per channel set.
template <class B>
constexpr int ResponseCurveCount = SectionsPerChannel* B::ChannelSets;

enum class ShapeKind { Flat, HighPass, LowPass, LowShelf, HighShelf, Peak };

struct SectionShape {
    ShapeKind kind = ShapeKind::Flat;
    int order = 0;                       // cuts: 1, 2, 4 or 8
    double fc = 1.0;                     // Hz: cut corner, peak centre, or the shelf's moved corner F
    float g = 1.0f;                      // linear gain of a band
    double q[4] = {1.0, 1.0, 1.0, 1.0};  // cut: one per second-order section; band: q[0]
};

// Shape of curve `curve` (section + 7 x channel set) of build B from the set's
// normalised values (the build's parameter layout). An invalid curve is flat.
template <class B>
SectionShape DesignSection(int curve, const float* activeSet);

}  // namespace orvel

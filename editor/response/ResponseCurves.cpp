/*
 * Keeps the per-section magnitude curves current. FlagResponseUpdate maps a changed parameter to
 * the curves it affects and marks them, UpdateDirty recomputes only the marked ones, and
 * CalculateAll rebuilds every curve. Each recomputation designs the section from the active set
 * and samples it on the display grid.
 */
#include "editor/response/ResponseCurves.h"

#include "editor/response/CurveFlags.h"
#include "editor/response/PeakMarker.h"
#include "editor/response/SectionMagnitude.h"
#include "model/BuildSettings.h"
#include "model/ParamLayout.h"

namespace orvel {

template <class B>
ResponseCurves<B>::ResponseCurves() {
    // Unity magnitude until computed, so untouched curves multiply into 0 dB plus the output gain.
    for (auto& curve : ResponseCurve)
        for (float& value : curve) value = 1.0f;
}

template <class B>
void ResponseCurves<B>::CalculateResponse(int curve, const float* activeSet) {
    if (curve < 0 || curve >= CurveCount) return;
    ++calculations_;
    const SectionShape shape = DesignSection<B>(curve, activeSet);
    float* out = ResponseCurve[curve];
    PeakMarker marker(shape.fc);
    float hz = Range.DisplayMinHz;
    for (int i = 0; i < ResponsePoints; ++i, hz = Range.Next(hz)) {
        out[i] = static_cast<float>(SectionMagnitude(shape, hz));
        marker.Offer(i, hz);
    }
    // A peak's centre may fall between grid points, where the sampled maximum stays below the set
    // gain. The nearest inner grid point is therefore overwritten with g itself. The end points
    // are excluded (InnerIndex gives -1), and other shapes keep their sampled values.
    const int peak = marker.InnerIndex(ResponsePoints);
    if (shape.kind == ShapeKind::Peak && peak >= 0) out[peak] = shape.g;
}

template <class B>
void ResponseCurves<B>::FlagResponseUpdate(int index) {
    const uint32_t curves = CurvesOfParameter<B>(index);
    for (int c = 0; c < CurveCount; ++c)
        if (curves & (uint32_t{1} << c)) ResponseDirty[c] = true;
    const ParamSlot slot = DecodeIndex<B>(index);
    if (slot.kind == ParamSlot::Channel && slot.param == GainOut) OutputDirty = true;
}

template <class B>
bool ResponseCurves<B>::UpdateDirty(const float* activeSet) {
    // OutputDirty alone makes the result true even when no curve was stale, and it is consumed
    // here.
    bool any = OutputDirty;
    OutputDirty = false;
    for (int c = 0; c < CurveCount; ++c) {
        if (!ResponseDirty[c]) continue;
        ResponseDirty[c] = false;
        CalculateResponse(c, activeSet);
        any = true;
    }
    return any;
}

template <class B>
void ResponseCurves<B>::CalculateAll(const float* activeSet) {
    for (int c = 0; c < CurveCount; ++c) CalculateResponse(c, activeSet);
}

template class ResponseCurves<DualBuild>;
template class ResponseCurves<StereoBuild>;
template class ResponseCurves<MonoBuild>;

}  // namespace orvel

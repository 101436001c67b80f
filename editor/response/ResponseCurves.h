// The cached magnitude curves of every filter section on the display grid,
// with the flags that mark stale ones. Owned by the editor window, which
// calls these from its handlers and redraws after a recomputation.
#pragma once

#include <cstdint>

#include "editor/response/DisplayRange.h"
#include "editor/response/SectionShape.h"

namespace orvel {

template <class B>
class ResponseCurves {
public:
    static constexpr int CurveCount = ResponseCurveCount<B>;

    // Linear magnitude of section (curve % 7) of channel set (curve / 7) at each grid point.
    float ResponseCurve[CurveCount][ResponsePoints];
    // Set when a curve may be stale, until it is recomputed.
    bool ResponseDirty[CurveCount] = {};
    // Set when an output gain changed: the drawn curves are stale while every
    // section curve is still valid. Cleared by UpdateDirty and by a redraw.
    bool OutputDirty = false;
    // Frequency range and grid of the curves.
    DisplayRange Range;

    ResponseCurves();

    // Recomputes one curve from the active set (the build's parameter layout). Invalid curves are ignored.
    void CalculateResponse(int curve, const float* activeSet);
    // Marks the curves that parameter `index` affects (an output gain marks the
    // drawing instead). Computes nothing.
    void FlagResponseUpdate(int index);
    // Walks the curves in index order; each flagged one is unflagged, then
    // recomputed. True when the chart needs a redraw: a curve was recomputed or
    // an output gain changed.
    bool UpdateDirty(const float* activeSet);
    // Recomputes every curve in index order; flags untouched.
    void CalculateAll(const float* activeSet);

    // Number of CalculateResponse computations so far.
    uint64_t CalculateCount() const { return calculations_; }

private:
    uint64_t calculations_ = 0;
};

}  // namespace orvel

// The frequency range of the response display and its logarithmic grid of
// 300 points, shared by the curve computation and the chart.
#pragma once

#include "model/ResponseRange.h"

namespace orvel {

constexpr int ResponsePoints = 300;

struct DisplayRange {
    float DisplayMinHz = FullRangeMinHz;  // frequency of grid point 0
    float DisplayMaxHz = FullRangeMaxHz;  // frequency of grid point 299, up to rounding
    float PointRatio = 1.0f;              // ratio of neighbouring grid points

    DisplayRange() { Reset(); }

    // The full range, FullRangeMinHz to FullRangeMaxHz.
    void Reset();
    // Takes the range of a zoomed (or unzoomed) frequency axis: a maximum above
    // FullRangeMaxHz becomes FullRangeMaxHz, a minimum at or above it becomes half of it.
    // The axis is then set to DisplayMinHz .. DisplayMaxHz.
    void Zoom(float axisMinHz, float axisMaxHz);

    // Grid point i+1 from point i: the product rounded to float.
    float Next(float pointHz) const { return pointHz * PointRatio; }

private:
    void ComputePointRatio();
};

}  // namespace orvel

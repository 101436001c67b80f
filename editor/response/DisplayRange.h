// The frequency range of the response display and its logarithmic grid of
// 300 points, shared by the curve computation and the chart.
#pragma once

namespace orvel {

constexpr int ResponsePoints = 300;
// Full range of the display, Hz.
constexpr float FullRangeMinHz = 10.0f;
constexpr float FullRangeMaxHz = 20000.0f;

struct DisplayRange {
    float DisplayMinHz = FullRangeMinHz;  // frequency of grid point 0
    float DisplayMaxHz = FullRangeMaxHz;  // frequency of grid point 299, up to rounding
    float PointRatio = 1.0f;              // ratio of neighbouring grid points

    DisplayRange() { Reset(); }

    // The full range, 10 to 20000 Hz.
    void Reset();
    // Takes the range of a zoomed (or unzoomed) frequency axis: a maximum above
    // 20000 Hz becomes 20000, a minimum at or above 20000 Hz becomes 10000.
    // The axis is then set to DisplayMinHz .. DisplayMaxHz.
    void Zoom(float axisMinHz, float axisMaxHz);

    // Grid point i+1 from point i: the product rounded to float.
    float Next(float pointHz) const { return pointHz * PointRatio; }

private:
    void ComputePointRatio();
};

}  // namespace orvel

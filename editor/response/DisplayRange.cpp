#include "editor/response/DisplayRange.h"

#include <cmath>

namespace orvel {

void DisplayRange::Reset() {
    DisplayMinHz = FullRangeMinHz;
    DisplayMaxHz = FullRangeMaxHz;
    ComputePointRatio();
}

void DisplayRange::Zoom(float axisMinHz, float axisMaxHz) {
    DisplayMaxHz = axisMaxHz;
    DisplayMinHz = axisMinHz;
    // Only the top of the range is limited; a range wholly above it falls back to its last octave.
    if (DisplayMaxHz > FullRangeMaxHz) DisplayMaxHz = FullRangeMaxHz;
    if (DisplayMinHz >= FullRangeMaxHz) DisplayMinHz = FullRangeMaxHz / 2.0f;
    ComputePointRatio();
}

void DisplayRange::ComputePointRatio() {
    const double span = static_cast<double>(DisplayMaxHz) / static_cast<double>(DisplayMinHz);
    PointRatio = static_cast<float>(std::exp(std::log(span) * (1.0 / (ResponsePoints - 1))));
}

}  // namespace orvel

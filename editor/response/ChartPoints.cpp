/*
 * Turns the cached section curves into the chart's points: for each channel set and grid point,
 * the linear magnitudes of the set's seven sections are multiplied, converted to dB and shifted by
 * that set's output gain. The x values come from the same Next steps the curves were sampled on,
 * so each point's frequency matches its stored magnitude.
 */
#include "editor/response/ChartPoints.h"

#include <cmath>

#include "editor/response/ActiveValue.h"
#include "model/ParamDisplay.h"
#include "model/ParamLayout.h"

namespace orvel {

template <class B>
void ComputeChartPoints(const ResponseCurves<B>& curves, const float* activeSet, ChartSeries<B>& series) {
    // Each set's output gain is read once, limited to 0..1 by ActiveValue and mapped to its
    // physical value, then added to every point of that set without touching the section curves.
    float gainDb[B::ChannelSets];
    for (int set = 0; set < B::ChannelSets; ++set)
        gainDb[set] = PhysicalValue(GainOut, ActiveValue(activeSet, ChannelIndex<B>(set, GainOut)), false);
    float hz = curves.Range.DisplayMinHz;
    for (int i = 0; i < ResponsePoints; ++i, hz = curves.Range.Next(hz)) {
        for (int set = 0; set < B::ChannelSets; ++set) {
            double product = 1.0;
            for (int section = 0; section < SectionsPerChannel; ++section)
                product *= curves.ResponseCurve[set * SectionsPerChannel + section][i];
            // The product is rounded to float before the logarithm, so the dB value is that of a
            // float product.
            const double p = static_cast<float>(product);
            series[set][i] = {hz, static_cast<float>(20.0 * std::log10(p) + gainDb[set])};
        }
    }
}

template void ComputeChartPoints<DualBuild>(const ResponseCurves<DualBuild>&, const float*,
                                            ChartSeries<DualBuild>&);
template void ComputeChartPoints<StereoBuild>(const ResponseCurves<StereoBuild>&, const float*,
                                              ChartSeries<StereoBuild>&);
template void ComputeChartPoints<MonoBuild>(const ResponseCurves<MonoBuild>&, const float*,
                                            ChartSeries<MonoBuild>&);

}  // namespace orvel

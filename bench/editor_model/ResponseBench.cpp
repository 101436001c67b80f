// Response display costs in the dual build: one knob step (one curve
// recomputed and the chart points refilled) and a full refresh (all curves).
#include <benchmark/benchmark.h>

#include <vector>

#include "editor/response/ChartPoints.h"
#include "editor/response/ResponseCurves.h"
#include "model/BuildSettings.h"

namespace {

using orvel::DualBuild;

// Every band on as a peak, both cuts at 48 dB/oct: the most work per curve.
std::vector<float> BusySet() {
    std::vector<float> set(DualBuild::NumParams, 0.4f);
    for (int i = 40; i <= 46; ++i) set[i] = 1.0f;
    set[40] = set[41] = 0.0f;
    set[47] = set[48] = 1.0f;
    return set;
}

void KnobStep(benchmark::State& state) {
    auto set = BusySet();
    orvel::ResponseCurves<DualBuild> curves;
    orvel::ChartSeries<DualBuild> series;
    curves.CalculateAll(set.data());
    float v = 0.0f;
    for (auto _ : state) {
        v = v < 1.0f ? v + 0.01f : 0.0f;
        set[9] = v;  // Freq3L
        curves.FlagResponseUpdate(9);
        curves.UpdateDirty(set.data());
        orvel::ComputeChartPoints(curves, set.data(), series);
        benchmark::DoNotOptimize(series);
    }
}
BENCHMARK(KnobStep)->Unit(benchmark::kMicrosecond);

void RefreshAll(benchmark::State& state) {
    const auto set = BusySet();
    orvel::ResponseCurves<DualBuild> curves;
    orvel::ChartSeries<DualBuild> series;
    for (auto _ : state) {
        curves.CalculateAll(set.data());
        orvel::ComputeChartPoints(curves, set.data(), series);
        benchmark::DoNotOptimize(series);
    }
}
BENCHMARK(RefreshAll)->Unit(benchmark::kMicrosecond);

}  // namespace

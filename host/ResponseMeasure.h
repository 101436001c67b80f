// Measuring the magnitude response of a running plug-in from its impulse response.
#pragma once

#include <vector>

#include "host/PluginInstance.h"

namespace vst2host {

struct MeasuredResponse {
    std::vector<double> hz;               // the frequency grid
    std::vector<std::vector<double>> dB;  // one level per grid point, per plug-in output
};

// The logarithmic grid: `points` frequencies from 10 Hz to 20 kHz, or to just
// under half the sample rate when that is lower.
std::vector<double> FrequencyGrid(int sampleRate, int points);

// Sends one unit impulse into every input of the resumed plug-in at once, records
// `seconds` of each output and evaluates its Fourier transform on the grid.
// Levels below -300 dB read -300.
MeasuredResponse MeasureResponse(PluginInstance& plugin, int sampleRate, int block,
                                 const std::vector<double>& grid, double seconds);

}  // namespace vst2host

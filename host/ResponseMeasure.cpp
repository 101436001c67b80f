/*
 * Builds a logarithmic frequency grid. MeasureResponse sends a unit impulse into every input at
 * the first frame and records each output in whole blocks until `seconds` are covered. It then
 * evaluates the transform of each recording directly at every grid frequency, as a level in dB.
 */
#include "host/ResponseMeasure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "host/Failure.h"
#include "host/Interrupt.h"

namespace vst2host {

std::vector<double> FrequencyGrid(int sampleRate, int points) {
    constexpr double kLow = 10.0;
    // 0.999 of Nyquist keeps the top point clear of the zero many filters put there.
    const double high = std::min(20000.0, 0.999 * sampleRate / 2.0);
    std::vector<double> grid;
    for (int i = 0; i < points; ++i)
        grid.push_back(kLow * std::pow(high / kLow, static_cast<double>(i) / (points - 1)));
    return grid;
}

MeasuredResponse MeasureResponse(PluginInstance& plugin, int sampleRate, int block,
                                 const std::vector<double>& grid, double seconds) {
    const auto inputs = static_cast<size_t>(plugin.inputs());
    const auto outputs = static_cast<size_t>(plugin.outputs());
    if (inputs == 0 || outputs == 0)
        throw Failure(ExitPlugin, plugin.path() + ": a response needs audio inputs and outputs");
    const auto length = static_cast<size_t>(std::ceil(seconds * sampleRate));
    const auto frames = static_cast<size_t>(block);
    std::vector<std::vector<float>> in(inputs, std::vector<float>(frames)),
        out(outputs, std::vector<float>(frames));
    std::vector<float*> inPointers, outPointers;
    for (auto& c : in) inPointers.push_back(c.data());
    for (auto& c : out) outPointers.push_back(c.data());
    std::vector<std::vector<float>> impulse(outputs);
    // Recording goes in whole blocks, so the recording can run past `length`. For example, 4 s at
    // 44100 Hz is 176400 frames, which takes 345 blocks of 512, or 176640 samples.
    for (size_t at = 0; at < length && !Interrupted(); at += frames) {
        for (auto& c : in) {
            std::fill(c.begin(), c.end(), 0.0f);
            // The impulse is the first sample of the first block only; every later input sample is
            // zero.
            if (at == 0) c[0] = 1.0f;
        }
        plugin.process(inPointers.data(), outPointers.data(), block);
        for (size_t c = 0; c < outputs; ++c)
            impulse[c].insert(impulse[c].end(), out[c].begin(), out[c].end());
    }
    if (Interrupted()) throw Failure(ExitInterrupted, "interrupted");

    MeasuredResponse r{grid, std::vector<std::vector<double>>(outputs)};
    for (size_t c = 0; c < outputs; ++c) {
        for (double f : grid) {
            // The transform at one frequency: the impulse response against a turning phasor,
            // restarted from its exact value every 4096 samples so that no rounding piles up.
            const double w = -2.0 * std::numbers::pi * f / sampleRate;
            const std::complex<double> step = std::polar(1.0, w);
            std::complex<double> sum = 0.0, phasor = 1.0;
            for (size_t n = 0; n < impulse[c].size(); ++n) {
                if (n % 4096 == 0) phasor = std::polar(1.0, w * static_cast<double>(n));
                sum += static_cast<double>(impulse[c][n]) * phasor;
                phasor *= step;
            }
            // A transform of exactly zero gives log10(0) = -∞, which this clamps to -300 dB.
            r.dB[c].push_back(std::max(-300.0, 20.0 * std::log10(std::abs(sum))));
        }
    }
    return r;
}

}  // namespace vst2host

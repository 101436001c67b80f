// The equaliser engine of one effect instance: filter design, gliding
// per-sample processing and output level followers. A plain class: it reads
// parameters from a ParamStore and knows nothing of the plug-in interface.
#pragma once

#include <atomic>
#include <cstdint>

#include "BuildSettings.h"
#include "ParamStore.h"
#include "ParamTables.h"

namespace orvel {

template <class B>
class Engine {
public:
    using Params = ParamStore<B::NumParams>;

    Engine(Params& params, uint64_t seed);

    // Stores a new sample rate and flags every parameter; a rate that is not a
    // finite positive number is ignored.
    void setSampleRate(float rate);
    void suspend();
    void resume();
    // inputs and outputs hold B::NumChannels valid pointers when frames > 0.
    void process(const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate);

    // Output level of a channel for the meters (any thread).
    float outputLevel(int channel) const { return levels[channel].load(std::memory_order_relaxed); }
    double sampleRate() const { return SampleRateHz; }

private:
    Params& params;
    double SampleRateHz = 44100.0;
    std::atomic<float> levels[B::NumChannels] = {};
};

extern template class Engine<DualBuild>;
extern template class Engine<StereoBuild>;
extern template class Engine<MonoBuild>;

}  // namespace orvel

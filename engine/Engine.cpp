#include "Engine.h"

#include <cmath>

namespace orvel {

template <class B>
Engine<B>::Engine(Params& params, uint64_t seed) : params(params) {
    (void)seed;
}

template <class B>
void Engine<B>::setSampleRate(float rate) {
    if (!std::isfinite(rate) || rate <= 0.0f) return;
    SampleRateHz = rate;
    params.raiseAll();
}

template <class B>
void Engine<B>::suspend() {}

template <class B>
void Engine<B>::resume() {}

template <class B>
void Engine<B>::process(const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate) {
    for (int i = 0; i < B::NumParams; ++i) params.takeChanged(i);
    for (int c = 0; c < B::NumChannels; ++c)
        for (int32_t n = 0; n < frames; ++n) outputs[c][n] = (accumulate ? outputs[c][n] : 0.0f) + 0.0f * inputs[c][n];
}

template class Engine<DualBuild>;
template class Engine<StereoBuild>;
template class Engine<MonoBuild>;

}  // namespace orvel

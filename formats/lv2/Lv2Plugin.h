// The LV2 face of the effect of build B: the effect fed from the ports. A
// port's plain value goes through the parameter model to the normalised value
// the effect takes, so a port value means exactly what the VST 2 parameter
// value showing it means.
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "formats/lv2/PortLayout.h"

namespace orvel {

template <class B>
class Lv2Plugin {
public:
    using Layout = lv2port::Ports<B>;

    // Null for a sample rate the engine does not take.
    static Lv2Plugin* create(double rate);

    void connect(uint32_t port, void* data);
    void activate() { effect.resume(); }
    void deactivate() { effect.suspend(); }
    // Takes the control ports' changes at the start, then filters `frames`
    // frames; unconnected audio ports leave every buffer untouched.
    void run(uint32_t frames);

private:
    explicit Lv2Plugin(double rate);
    void takeControls();

    Effect<B> effect;
    const float* inputs[B::NumChannels] = {};
    float* outputs[B::NumChannels] = {};
    const float* controls[Layout::Controls] = {};
    float* levels[B::NumChannels] = {};
    uint32_t lastSeen[Layout::Controls] = {};  // bits of the value last taken from each control
    bool seen[Layout::Controls] = {};
};

}  // namespace orvel

// One LV2 plug-in instance of build B: the engine fed from the ports. A port's
// plain value goes through the parameter model to the normalised value the
// engine reads, so a port value means exactly what the VST 2 parameter value
// showing it means.
#pragma once

#include <cstdint>

#include "Engine.h"
#include "ParamStore.h"
#include "PortLayout.h"

namespace orvel {

template <class B>
class Lv2Plugin {
public:
    using Layout = lv2port::Ports<B>;

    // Null for a sample rate the engine does not take.
    static Lv2Plugin* create(double rate);

    void connect(uint32_t port, void* data);
    void activate() { engine.resume(); }
    void deactivate() { engine.suspend(); }
    // Takes the control ports' changes at the start, then filters `frames`
    // frames; unconnected audio ports leave every buffer untouched.
    void run(uint32_t frames);

private:
    explicit Lv2Plugin(double rate);
    void takeControls();

    ParamStore<B::NumParams> params;
    Engine<B> engine;
    const float* inputs[B::NumChannels] = {};
    float* outputs[B::NumChannels] = {};
    const float* controls[Layout::Controls] = {};
    float* levels[B::NumChannels] = {};
    uint32_t lastSeen[Layout::Controls] = {};  // bits of the value last taken from each control
    bool seen[Layout::Controls] = {};
};

}  // namespace orvel

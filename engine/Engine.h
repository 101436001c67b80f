// The equaliser engine of one effect instance: filter design, gliding
// per-sample processing and output level followers. A plain class: it reads
// parameters from a ParamStore and knows nothing of the plug-in interface.
//
// The host may call setSampleRate, suspend and resume from any thread, also
// while its audio thread processes. Such a call takes effect at once when no
// block is being processed; otherwise it is handed to the audio thread, which
// applies it at the start of its next block. One thread at a time changes the
// engine's state (EngineOwner); a block that finds a host thread applying its
// calls plays silent.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/EngineOwner.h"
#include "engine/EngineState.h"
#include "engine/FastPath.h"
#include "engine/HostRequests.h"
#include "engine/ParamStore.h"
#include "model/BuildSettings.h"
#include "model/ParamLayout.h"
#include "model/SampleRate.h"

namespace orvel {

template <class B>
class Engine {
public:
    using Params = ParamStore<B::NumParams>;

    Engine(Params& params, uint64_t seed);

    // Stores a new sample rate and flags every parameter. A rate that
    // SampleRateSupported refuses is ignored.
    void setSampleRate(float rate);
    void suspend();
    void resume();
    // Filters `frames` frames; adds to the outputs when accumulate is set.
    // Null buffers or frames <= 0 touch no buffer. On the audio thread.
    void process(const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate);

    // Output level of a channel for the meters (any thread); 0 for a channel out of range.
    float outputLevel(int channel) const {
        return channel >= 0 && channel < B::NumChannels ? levels[channel].load(std::memory_order_relaxed)
                                                        : 0.0f;
    }
    double sampleRate() const { return state.SampleRateHz; }
    int32_t glideLength() const { return state.GlideLength; }
    // Read access for tests and benchmarks.
    const EngineState<B>& engineState() const { return state; }
    // The reference path is the definition; the others give the same bits.
    // Fastest is the widest registers the CPU has.
    enum class Path { Reference, Narrow, Avx2, Avx512, Fastest };
    // Whether this CPU runs path p.
    static bool available(Path p) {
        return p == Path::Avx2     ? WidthAvailable(Width::Avx2)
               : p == Path::Avx512 ? WidthAvailable(Width::Avx512)
                                   : true;
    }
    // Takes path p, if this CPU runs it; answers whether it does.
    bool usePath(Path p) {
        if (!available(p)) return false;
        referencePath = p == Path::Reference;
        fast.useWidth(p == Path::Avx2     ? Width::Avx2
                      : p == Path::Avx512 ? Width::Avx512
                      : p == Path::Narrow ? Width::Narrow
                                          : WidestAvailable());
        return true;
    }

private:
    // Applies the requests pending, if no block is under way, until none is left.
    void applyFromHost();
    void applyRequests();
    void applySampleRate(float rate);
    void applySuspend();
    void applyResume();
    // Takes the parameter changes, unless a program is being stored just now.
    void takeParameters();
    void processBlock(const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate);
    void WarmupPass();
    void endOfBlock();

    Params& params;
    EngineOwner owner;
    HostRequests requests;
    EngineState<B> state;
    FastPath<B> fast;
    bool referencePath = false;
    std::atomic<float> levels[B::NumChannels] = {};
};

extern template class Engine<DualBuild>;
extern template class Engine<StereoBuild>;
extern template class Engine<MonoBuild>;

}  // namespace orvel

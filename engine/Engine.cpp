#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/Glide.h"
#include "engine/ProcessSample.h"
#include "engine/UpdateCoefficients.h"

namespace orvel {
namespace {

// A non-finite input leaves non-finite states behind for ever; clearing them
// lets the channel recover with the next block. Each state is tested on its
// own (a sum of them would be a chain of additions, one after the other).
void ClearIfNotFinite(ChannelStates& ch) {
    bool finite = true;
    auto check = [&](const auto& group) {
        for (const FilterState& st : group) finite &= std::isfinite(st.w1) & std::isfinite(st.w2);
    };
    check(ch.lowCut);
    check(ch.band);
    check(ch.highCut);
    if (!finite) ch = {};
}

void Restart(int32_t& counter, int32_t length) {
    if (counter > 0) counter = length;
}

}  // namespace

template <class B>
Engine<B>::Engine(Params& params, uint64_t seed) : params(params) {
    state.dither.reseed(seed);
    suspend();
}

template <class B>
void Engine<B>::setSampleRate(float rate) {
    if (!SampleRateSupported(rate)) return;
    requests.postSampleRate(rate);
    applyFromHost();
}

template <class B>
void Engine<B>::suspend() {
    requests.post(HostRequest::Suspend);
    applyFromHost();
}

template <class B>
void Engine<B>::resume() {
    requests.post(HostRequest::Resume);
    applyFromHost();
}

template <class B>
void Engine<B>::applyFromHost() {
    // A request posted by another thread while this one applied is taken on
    // the way out, unless the audio thread has the engine by then.
    while (requests.any() && owner.tryTake()) {
        applyRequests();
        owner.release();
    }
}

template <class B>
void Engine<B>::applyRequests() {
    requests.take([this](HostRequest r, float rate) {
        fast.reset();
        switch (r) {
        case HostRequest::SampleRate: applySampleRate(rate); break;
        case HostRequest::Suspend: applySuspend(); break;
        case HostRequest::Resume: applyResume(); break;
        }
    });
}

template <class B>
void Engine<B>::applySampleRate(float rate) {
    state.SampleRateHz = rate;
    state.SampleRateChanged = true;
    params.raiseAll();
}

template <class B>
void Engine<B>::applySuspend() {
    for (ChannelStates& ch : state.states) ch = {};
    for (int c = 0; c < B::NumChannels; ++c) {
        state.LevelFollower[c] = 0.0f;
        levels[c].store(0.0f, std::memory_order_relaxed);
    }
}

template <class B>
void Engine<B>::applyResume() {
    if (state.WarmupPending && state.GlideLength != 0) WarmupPass();
    // Blocks played before the first resume took the changes without gliding
    // (no glide length yet): take them again, or the output stays silent.
    if (state.GlideLength == 0) params.raiseAll();
    if (state.SampleRateChanged) {
        state.SampleRateChanged = false;
        const SampleRateConstants k = ComputeSampleRateConstants(state.SampleRateHz);
        state.GlideLength = k.GlideLength;
        state.glide = k.glide;
        state.MeterRelease = k.MeterRelease;
    }
}

template <class B>
void Engine<B>::WarmupPass() {
    state.WarmupPending = false;
    for (ChannelSet& set : state.sets) {
        for (CutSection* cut : {&set.lowCut, &set.highCut}) cut->wK = cut->wJ = 0.0;
        for (BandSection& band : set.band) band.wK = band.wQ = band.wG = 0.0;
        set.out.w = 0.0;
        // A glide still running starts again from its zeroed state; cut short
        // it would leave its values short of the targets for good.
        for (CutSection* cut : {&set.lowCut, &set.highCut}) Restart(cut->GlideCounter, state.GlideLength);
        for (BandSection& band : set.band) Restart(band.GlideCounter, state.GlideLength);
        Restart(set.out.GlideCounter, state.GlideLength);
    }
    takeParameters();
    // GlideLength + 1 frames of silence, in pieces of a small buffer.
    constexpr int32_t Piece = 256;
    float zeros[Piece] = {};
    float sink[B::NumChannels][Piece];
    const float* in[B::NumChannels];
    float* out[B::NumChannels];
    for (int c = 0; c < B::NumChannels; ++c) {
        in[c] = zeros;
        out[c] = sink[c];
    }
    for (int32_t left = state.GlideLength + 1; left > 0; left -= Piece)
        processBlock(in, out, left < Piece ? left : Piece, false);
    endOfBlock();
}

template <class B>
void Engine<B>::process(const float* const* inputs, float* const* outputs, int32_t frames, bool accumulate) {
    bool buffers = frames > 0 && inputs != nullptr && outputs != nullptr;
    for (int c = 0; buffers && c < B::NumChannels; ++c)
        buffers = inputs[c] != nullptr && outputs[c] != nullptr;
    if (!owner.tryTake()) {
        // A host thread is changing the state: this block gets nothing of it.
        if (buffers && !accumulate)
            for (int c = 0; c < B::NumChannels; ++c) std::fill(outputs[c], outputs[c] + frames, 0.0f);
        return;
    }
    applyRequests();
    takeParameters();
    if (buffers) {
        processBlock(inputs, outputs, frames, accumulate);
        endOfBlock();
    }
    owner.release();
}

template <class B>
void Engine<B>::takeParameters() {
    if (!params.beginTake()) return;
    if (UpdateCoefficients(state, params)) fast.changed();
    params.endTake();
}

template <class B>
void Engine<B>::processBlock(const float* const* inputs, float* const* outputs, int32_t frames,
                             bool accumulate) {
    if (referencePath)
        ProcessBlockReference(state, inputs, outputs, frames, accumulate);
    else
        fast.process(state, inputs, outputs, frames, accumulate);
}

template <class B>
void Engine<B>::endOfBlock() {
    for (ChannelStates& ch : state.states) ClearIfNotFinite(ch);
    for (int c = 0; c < B::NumChannels; ++c) {
        if (!std::isfinite(state.LevelFollower[c])) state.LevelFollower[c] = 0.0f;
        levels[c].store(state.LevelFollower[c], std::memory_order_relaxed);
    }
}

template class Engine<DualBuild>;
template class Engine<StereoBuild>;
template class Engine<MonoBuild>;

}  // namespace orvel

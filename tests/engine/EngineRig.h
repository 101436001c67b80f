// Drives one engine of one build directly: parameters by physical value,
// blocks of audio, and sine measurements of the steady-state response.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/Engine.h"

namespace orveltest {

using namespace orvel;

// Normalised value of an exponential parameter for a physical value (Hz or Q).
inline float ExpValue(double lo, double hi, double x) { return float(std::log(x / lo) / std::log(hi / lo)); }
// Normalised value of a gain in dB (-20 .. +20).
inline float GainValue(double dB) { return float((dB + 20.0) / 40.0); }
// Slope parameter value for a cut order: 8, 4, 2, 1, 0 (off).
inline float SlopeValue(int order) {
    return order == 8 ? 1.0f : order == 4 ? 0.75f : order == 2 ? 0.5f : order == 1 ? 0.25f : 0.0f;
}
// EQType value for "Type1" .. "Type4" (type 0..3).
inline float TypeValue(int type) { return 1.0f - float(type) / 3.0f; }

template <class B>
class EngineRig {
public:
    using Signal = std::function<float(int channel, long n)>;

    explicit EngineRig(double fs = 48000.0, uint64_t seed = 7) : engine(params, seed) {
        Neutral();
        engine.setSampleRate(float(fs));
        engine.resume();
    }

    // Every band at 0 dB and switched off, cuts off, output at 0 dB, "Type2".
    void Neutral() {
        for (int set = 0; set < B::ChannelSets; ++set)
            for (int k = 0; k < ChannelBlockSize; ++k) channel(set, k, 0.5f);
        for (int k = 0; k < SharedBlockSize; ++k) shared(k, 0.0f);
        shared(EQType, TypeValue(1));
    }
    // Every section working: both cuts at 48 dB/Oct, five bands on with
    // shelves at both ends, different values in each channel set.
    // Every section on; the channel sets differ, unless `alike`.
    void Busy(bool alike = false) {
        for (int set = 0; set < B::ChannelSets; ++set)
            for (int k = 0; k < ChannelBlockSize; ++k)
                channel(set, k, 0.15f + 0.035f * float(k + (alike ? 0 : 3 * set)));
        for (int k = On1; k <= On5; ++k) shared(k, 1.0f);
        shared(LowShelv, 1.0f);
        shared(HighShelv, 1.0f);
        shared(LowSlope, SlopeValue(8));
        shared(HighSlope, SlopeValue(8));
        shared(EQType, TypeValue(2));
    }
    void channel(int set, int k, float v) { params.store(ChannelIndex<B>(set, k), v); }
    void allSets(int k, float v) {
        for (int set = 0; set < B::ChannelSets; ++set) channel(set, k, v);
    }
    void shared(int k, float v) { params.store(SharedIndex<B>(k), v); }

    // Processes `frames` frames of `signal` in blocks of `block`; answers the outputs.
    std::vector<std::vector<float>> run(long frames, const Signal& signal, int block = 256,
                                        bool accumulate = false) {
        std::vector<std::vector<float>> in(B::NumChannels), out(B::NumChannels);
        for (int c = 0; c < B::NumChannels; ++c) {
            in[c].resize(size_t(frames));
            out[c].assign(size_t(frames), 0.0f);
            for (long n = 0; n < frames; ++n) in[c][size_t(n)] = signal(c, n);
        }
        for (long start = 0; start < frames; start += block) {
            const int32_t len = int32_t(std::min<long>(block, frames - start));
            const float* ins[B::NumChannels];
            float* outs[B::NumChannels];
            for (int c = 0; c < B::NumChannels; ++c) {
                ins[c] = in[c].data() + start;
                outs[c] = out[c].data() + start;
            }
            engine.process(ins, outs, len, accumulate);
        }
        return out;
    }
    // A deterministic noise, different on each channel.
    static float Noise(int c, long n) {
        uint32_t x = uint32_t(n) * 2654435761u + uint32_t(c + 1) * 40503u;
        x ^= x >> 13, x *= 0x5bd1e995u, x ^= x >> 15;
        return float(int32_t(x % 20001u) - 10000) * 5e-5f;
    }
    void silence(long frames) {
        run(frames, [](int, long) { return 0.0f; });
    }

    // Lets every glide end twice: the second glide starts from the first one's
    // end, so the remaining distance to the targets is about e^-20 of the step.
    void settle() {
        silence(engine.glideLength() + 1);
        for (int i = 0; i < B::NumParams; ++i) params.raise(i);
        silence(engine.glideLength() + 1);
    }

    // Steady-state gain of channel c at f Hz: a sine of amplitude 0.5 settles,
    // then a least-squares fit of sine and cosine gives the output's amplitude.
    double gainAt(double f, int c, double fs = 48000.0) {
        const double w = 2.0 * std::numbers::pi * f / fs;
        const long settleFrames = long(fs * 0.5), measure = long(fs * 0.1);
        auto out =
            run(settleFrames + measure, [&](int, long n) { return float(0.5 * std::sin(w * double(n))); });
        double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
        for (long n = settleFrames; n < settleFrames + measure; ++n) {
            const double s = std::sin(w * double(n)), co = std::cos(w * double(n));
            const double y = out[size_t(c)][size_t(n)];
            ss += s * s, cc += co * co, sc += s * co, ys += y * s, yc += y * co;
        }
        const double det = ss * cc - sc * sc;
        const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
        return std::hypot(a, b) / 0.5;
    }

    ParamStore<B::NumParams> params;
    Engine<B> engine;
};

}  // namespace orveltest

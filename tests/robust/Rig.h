// Shared pieces of the reliability tests: an instance driven through the
// effect record with its own audio buffers, signals, and checks on blocks.
#pragma once

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "tests/hostlevel/PluginFixture.h"

namespace robust {

using orveltest::BuildInfo;
using orveltest::Instance;
using orveltest::kBuilds;

// Positions in the channel block and the shared block, as the host sees them.
enum : int32_t { Gain1 = 0, GainOut = 5, FLowCut = 6, Freq1 = 7, Freq5 = 11, FHighCut = 12, QLowCut = 13 };
enum : int32_t { LowShelv = 0, HighShelv, On1, On5 = 6, LowSlope, HighSlope, EQType };
constexpr int32_t ChannelBlock = 20;

// Channel sets of a build: two in the dual build, one otherwise.
inline int Sets(const BuildInfo& b) { return b.dual ? 2 : 1; }
// Long forms of the tests run when ORVEL_LONG_TESTS is set to a non-zero value.
inline bool LongRun() {
    const char* v = std::getenv("ORVEL_LONG_TESTS");
    return v != nullptr && *v != 0 && *v != '0';
}

// Input and output buffers of `frames` frames for up to two channels.
struct Buffers {
    explicit Buffers(int32_t frames) : frames(frames), in(2 * size_t(frames)), out(2 * size_t(frames)) {
        ins[0] = in.data();
        ins[1] = in.data() + frames;
        outs[0] = out.data();
        outs[1] = out.data() + frames;
    }
    // A copy has buffers of its own (the pointers must not lead into the original's).
    Buffers(const Buffers& other) : Buffers(other.frames) {}
    Buffers& operator=(const Buffers&) = delete;
    int32_t frames;
    std::vector<float> in, out;
    float* ins[2];
    float* outs[2];
};

// Sets a channel-block parameter in every channel set.
inline void SetAllSets(Instance& fx, const BuildInfo& b, int32_t k, float v) {
    for (int s = 0; s < Sets(b); ++s) fx.set(s * ChannelBlock + k, v);
}
inline void SetShared(Instance& fx, const BuildInfo& b, int32_t s, float v) { fx.set(b.sharedBase() + s, v); }

// Sample rate, block size, switched on.
inline void Start(Instance& fx, float rate, int32_t block) {
    fx.state.sampleRate = rate;
    fx.state.blockSize = block;
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate);
    fx.dispatch(vst2::effSetBlockSize, 0, block);
    fx.dispatch(vst2::effMainsChanged, 0, 1);
}

// Fills the inputs with a sine of `freq` Hz at `rate` Hz, continuing from frame `start`.
inline void FillSine(Buffers& buf, double amp, double freq, double rate, long start, int32_t frames) {
    for (int32_t n = 0; n < frames; ++n) {
        const float v = float(amp * std::sin(2.0 * std::numbers::pi * freq * double(start + n) / rate));
        buf.ins[0][n] = v;
        buf.ins[1][n] = v;
    }
}

// Uniform white noise in [-amp, amp) from a small linear congruential generator.
struct Noise {
    uint32_t x = 12345;
    float next(float amp) {
        x = x * 1664525u + 1013904223u;
        return amp * (float(x >> 8) / 8388608.0f - 1.0f);
    }
    void fill(Buffers& buf, float amp, int32_t frames) {
        for (int32_t n = 0; n < frames; ++n) {
            buf.ins[0][n] = next(amp);
            buf.ins[1][n] = next(amp);
        }
    }
};

// Largest magnitude among the first `frames` outputs of the build's channels;
// infinity when any of them is not finite.
inline double PeakOrInf(const Buffers& buf, int channels, int32_t frames) {
    double peak = 0.0;
    for (int c = 0; c < channels; ++c)
        for (int32_t n = 0; n < frames; ++n) {
            const float y = buf.outs[c][n];
            if (!std::isfinite(y)) return INFINITY;
            peak = std::max(peak, double(std::fabs(y)));
        }
    return peak;
}

}  // namespace robust

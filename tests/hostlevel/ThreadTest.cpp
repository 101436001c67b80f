// A host's automation thread changes parameters and programs, and switches the
// instance off and on at new sample rates and block sizes, while its audio
// thread processes and reads parameters. Run under ThreadSanitizer too.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "tests/hostlevel/PluginFixture.h"

using namespace orveltest;

namespace {

class Threads : public PerBuild {};

// Renders `frames` frames of a fixed noise through an instance in blocks of 256.
std::vector<float> Render(Instance& fx, int channels, long frames) {
    std::vector<float> in(2 * 256), out(2 * 256), all;
    float* ins[2] = {in.data(), in.data() + 256};
    float* outs[2] = {out.data(), out.data() + 256};
    uint32_t x = 12345;
    for (long done = 0; done < frames; done += 256) {
        for (float& v : in) {
            x = x * 1664525u + 1013904223u;
            v = float(int32_t(x >> 16) - 32768) / 65536.0f;
        }
        fx.effect->processReplacing(fx.effect, ins, outs, 256);
        for (int c = 0; c < channels; ++c) all.insert(all.end(), outs[c], outs[c] + 256);
    }
    return all;
}

TEST_P(Threads, AutomationWhileProcessing) {
    Instance fx(build());
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fx.dispatch(vst2::effMainsChanged, 0, 1);
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::thread audio([&] {
        std::vector<float> in(2 * 256, 0.1f), out(2 * 256);
        float* ins[2] = {in.data(), in.data() + 256};
        float* outs[2] = {out.data(), out.data() + 256};
        float sink = 0;
        while (!stop.load()) {
            fx.effect->processReplacing(fx.effect, ins, outs, 256);
            sink += fx.get(3);
            blocks.fetch_add(1);
        }
        EXPECT_GE(sink, 0.0f);
    });
    // Just after a block has ended the next one is starting: calls made then
    // meet the audio thread inside a block.
    auto nextBlock = [&] {
        const long seen = blocks.load();
        while (blocks.load() == seen) std::this_thread::yield();
    };
    constexpr float rates[] = {44100.0f, 96000.0f, 22050.0f};
    for (int round = 0; round < 2000; ++round) {
        fx.set(round % build().params, static_cast<float>(round % 100) / 100.0f);
        if (round % 97 == 0) fx.dispatch(vst2::effSetProgram, 0, round % build().programs);
        if (round % 251 == 0) {
            nextBlock();
            fx.dispatch(vst2::effMainsChanged, 0, 0);
            fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rates[round % 3]);
            fx.dispatch(vst2::effSetBlockSize, 0, 64 << (round % 4));
            fx.dispatch(vst2::effMainsChanged, 0, 1);  // the first time with the warm-up
        }
        if (round % 331 == 0) fx.dispatch(vst2::effSetBlockSizeAndSampleRate, 0, 512, nullptr, 88200.0f);
    }
    // Back to the fresh instance's rate, still while the audio runs.
    nextBlock();
    fx.dispatch(vst2::effMainsChanged, 0, 0);
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fx.dispatch(vst2::effMainsChanged, 0, 1);
    fx.set(0, 0.25f);
    stop = true;
    audio.join();
    EXPECT_EQ(fx.get(0), 0.25f);

    // One more block takes every last value and call: once the glides have ended the
    // instance filters like a fresh one given the same values. Not exactly:
    // a glide stops after ten time constants, short of its target by e^-10 of
    // the distance it started from, and the two instances' last glides started
    // from different places; with high-Q bands boosted by 15 dB that leaves up
    // to about 0.4% of the peak. A value not taken would differ by far more (the
    // values sent to a parameter in turn are 0.32 apart).
    Instance fresh(build());
    fresh.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fresh.dispatch(vst2::effMainsChanged, 0, 1);
    for (int32_t i = 0; i < build().params; ++i) fresh.set(i, fx.get(i));
    const long frames = 48000;
    const std::vector<float> a = Render(fx, build().channels, frames),
                             b = Render(fresh, build().channels, frames);
    double peak = 0.0, diff = 0.0;
    for (size_t n = a.size() * 3 / 4; n < a.size(); ++n) {
        peak = std::max(peak, double(std::fabs(a[n])));
        diff = std::max(diff, double(std::fabs(a[n] - b[n])));
    }
    EXPECT_GT(peak, 1e-3);
    EXPECT_LT(diff, 1e-2 * peak);
}

ORVEL_FOR_EACH_BUILD(Threads);

}  // namespace

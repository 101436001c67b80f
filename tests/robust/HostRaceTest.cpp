// A host whose user-interface thread switches instances on and off, changes
// their sample rate, block size and program while its audio thread processes
// them, at random moments: every output sample stays finite and within what
// the input and the settings allow.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "tests/robust/Rig.h"

using namespace robust;

namespace {

class HostRace : public orveltest::PerBuild {};

constexpr float kPeakIn = 0.25f;
constexpr int32_t kMaxBlock = 1024;
// Factory programs with at least one band switched on.
constexpr int32_t kBandPrograms[] = {1, 3, 5, 6, 8, 9};
constexpr float kRates[] = {44100.0f, 48000.0f, 88200.0f, 96000.0f};

// The positive gain in dB of every band switched on, and of the output, in the
// program now loaded: the largest over the channel sets. Gains are linear in dB
// from -20 to +20 over the normalised range; a switch is on above one half.
using Boosts = std::array<double, 6>;
Boosts ProgramBoosts(Instance& fx, const BuildInfo& b) {
    Boosts boost{};
    for (int s = 0; s < Sets(b); ++s)
        for (int k = 0; k < 6; ++k) {
            const bool on = k == 5 || fx.get(b.sharedBase() + On1 + k) > 0.5f;
            const double dB = -20.0 + 40.0 * double(fx.get(s * ChannelBlock + Gain1 + k));
            if (on) boost[size_t(k)] = std::max(boost[size_t(k)], dB);
        }
    return boost;
}

// The largest output the settings allow for the input's peak: the input with
// every boost of either program applied, and ten times that (+20 dB) for what
// the filters add over their steady gain to noise: the resonance of the cuts
// (set Q up to 2), ringing of high-Q bands, and the transient of a cut that
// restarts from cleared states when its slope is taken again (clean runs reach
// about 0.45 of the bound). The faults this guards against gave bursts of
// +36 dBFS from this input, or values that were not finite.
double Bound(const Boosts& a, const Boosts& b) {
    double dB = 20.0;
    for (size_t k = 0; k < a.size(); ++k) dB += std::max(a[k], b[k]);
    return double(kPeakIn) * std::pow(10.0, dB / 20.0);
}

struct Tally {
    long blocks = 0, calls = 0, bad = 0, notFinite = 0;
    double worstRatio = 0.0;  // largest |output| / bound seen
};

// One instance: an audio thread processes noise in place in blocks of random
// size while this thread makes the host's calls, each after a random number of
// blocks and a random pause, then lets the audio run on for a while.
void RunInstance(const BuildInfo& b, uint32_t seed, Tally& tally) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    Instance fx(b);
    const int32_t second = kBandPrograms[pick(std::size(kBandPrograms))];
    fx.dispatch(vst2::effSetProgram, 0, second);
    const Boosts later = ProgramBoosts(fx, b);
    fx.dispatch(vst2::effSetProgram, 0, kBandPrograms[pick(std::size(kBandPrograms))]);
    const double bound = Bound(ProgramBoosts(fx, b), later);
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, kRates[pick(std::size(kRates))]);
    fx.dispatch(vst2::effSetBlockSize, 0, kMaxBlock);

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    long bad = 0, notFinite = 0;
    double worst = 0.0;
    std::thread audio([&, seed] {
        std::mt19937 sizes(seed ^ 0x5bd1e995u);
        Buffers buf(kMaxBlock);
        Noise noise;
        while (!stop.load()) {
            const int32_t frames = int32_t(sizes() % kMaxBlock) + 1;
            noise.fill(buf, kPeakIn, frames);
            fx.effect->processReplacing(fx.effect, buf.ins, buf.ins, frames);  // in place
            for (int c = 0; c < b.channels; ++c)
                for (int32_t n = 0; n < frames; ++n) {
                    const double y = std::fabs(double(buf.ins[c][n]));
                    if (!std::isfinite(y)) ++notFinite;
                    if (!(y <= bound))
                        ++bad;
                    else
                        worst = std::max(worst, y / bound);
                }
            blocks.fetch_add(1);
        }
    });

    auto wait = [&](long more) {
        const long target = blocks.load() + more;
        while (blocks.load() < target) std::this_thread::yield();
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pick(200));
        while (std::chrono::steady_clock::now() < until) {
        }
    };
    auto call = [&](int32_t opcode, intptr_t value = 0, float opt = 0.0f, void* ptr = nullptr) {
        wait(pick(3));
        fx.dispatch(opcode, 0, value, ptr, opt);
        ++tally.calls;
    };
    char name[] = "Raced";
    call(vst2::effMainsChanged, 1);  // the first resume
    call(vst2::effMainsChanged, 0);
    call(vst2::effSetSampleRate, 0, kRates[pick(std::size(kRates))]);
    call(vst2::effSetBlockSize, pick(kMaxBlock) + 1);
    call(vst2::effMainsChanged, 1);  // with the warm-up
    call(vst2::effSetProgram, second);
    call(vst2::effSetProgramName, 0, 0.0f, name);
    call(vst2::effSetBlockSizeAndSampleRate, kMaxBlock, kRates[pick(std::size(kRates))]);
    wait(40);  // blocks after the calls have returned
    stop = true;
    audio.join();

    tally.blocks += blocks.load();
    tally.bad += bad;
    tally.notFinite += notFinite;
    tally.worstRatio = std::max(tally.worstRatio, worst);
}

TEST_P(HostRace, CallsAtRandomMomentsLeaveOutputFiniteAndBounded) {
    const int instances = LongRun() ? 1000 : 100;
    Tally tally;
    for (int i = 0; i < instances; ++i) RunInstance(build(), uint32_t(1000 + i), tally);
    std::printf(
        "%s: %d instances, %ld blocks, %ld calls, %ld samples out of bounds (%ld not finite), "
        "largest in bounds %.3f of the bound\n",
        build().name, instances, tally.blocks, tally.calls, tally.bad, tally.notFinite, tally.worstRatio);
    EXPECT_EQ(tally.bad, 0);
    EXPECT_EQ(tally.notFinite, 0);
}

ORVEL_FOR_EACH_BUILD(HostRace);

}  // namespace

// Block handling in every build: accumulate and replace, channel counts,
// level followers, recovery from non-finite input, bad sample rates, block sizes.
#include <limits>

#include "tests/engine/EngineRig.h"

namespace {

using namespace orveltest;

template <class B>
class Process : public ::testing::Test {};
using Builds = ::testing::Types<DualBuild, StereoBuild, MonoBuild>;
TYPED_TEST_SUITE(Process, Builds);

TYPED_TEST(Process, AccumulateAddsAndReplaceOverwrites) {
    constexpr int C = TypeParam::NumChannels;
    EngineRig<TypeParam> a, b;
    a.Busy(), b.Busy();
    const long frames = 3000;
    auto replaced = a.run(frames, EngineRig<TypeParam>::Noise);
    // Accumulating onto a buffer that already holds 0.25.
    std::vector<std::vector<float>> in(C), out(C, std::vector<float>(frames, 0.25f));
    const float* ins[C];
    float* outs[C];
    for (int c = 0; c < C; ++c) {
        for (long n = 0; n < frames; ++n) in[c].push_back(EngineRig<TypeParam>::Noise(c, n));
        ins[c] = in[c].data(), outs[c] = out[c].data();
    }
    b.engine.process(ins, outs, int32_t(frames), true);
    for (int c = 0; c < C; ++c)
        for (long n = 0; n < frames; ++n) ASSERT_EQ(out[c][n], 0.25f + replaced[c][n]) << c << " " << n;
}

TYPED_TEST(Process, BlockSizesDoNotChangeTheOutput) {
    const long frames = 20000;
    EngineRig<TypeParam> whole;
    whole.Busy();
    const auto want = whole.run(frames, EngineRig<TypeParam>::Noise, 8192);
    for (int block : {1, 3, 64, 257, 1000, 4096}) {
        EngineRig<TypeParam> rig;
        rig.Busy();
        EXPECT_EQ(rig.run(frames, EngineRig<TypeParam>::Noise, block), want) << block;
    }
}

TYPED_TEST(Process, EmptyOrNullBlocksTouchNoBufferButApplyChanges) {
    constexpr int C = TypeParam::NumChannels;
    EngineRig<TypeParam> rig;
    rig.settle();
    float in[C][8], out[C][8];
    const float* ins[C];
    float* outs[C];
    for (int c = 0; c < C; ++c) {
        for (int n = 0; n < 8; ++n) in[c][n] = 0.5f, out[c][n] = -7.0f;
        ins[c] = in[c], outs[c] = out[c];
    }
    rig.shared(On1, 1.0f);
    rig.channel(0, Gain1, GainValue(5.0));
    for (int32_t frames : {0, -1, -100000, std::numeric_limits<int32_t>::min()})
        rig.engine.process(ins, outs, frames, false);
    for (int c = 0; c < C; ++c)
        for (int n = 0; n < 8; ++n) EXPECT_EQ(out[c][n], -7.0f);
    EXPECT_EQ(rig.engine.engineState().sets[0].band[0].GlideCounter, rig.engine.glideLength());
    rig.engine.process(nullptr, outs, 8, false);
    rig.engine.process(ins, nullptr, 8, false);
    const float* noInput[C] = {};
    rig.engine.process(noInput, outs, 8, true);
    for (int c = 0; c < C; ++c)
        for (int n = 0; n < 8; ++n) EXPECT_EQ(out[c][n], -7.0f);
}

// A NaN or infinite input may spoil the rest of its block, never the next one.
TYPED_TEST(Process, NonFiniteInputRecoversByTheNextBlock) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3e38f};
    for (float value : bad) {
        EngineRig<TypeParam> rig;
        rig.Busy();
        rig.settle();
        rig.run(256, [&](int c, long n) {
            return c == 0 && n == 100 ? value : EngineRig<TypeParam>::Noise(c, n);
        });
        const auto after = rig.run(256, EngineRig<TypeParam>::Noise);
        for (const auto& channel : after)
            for (float y : channel) ASSERT_TRUE(std::isfinite(y)) << value;
        for (int c = 0; c < TypeParam::NumChannels; ++c)
            EXPECT_TRUE(std::isfinite(rig.engine.outputLevel(c)));
    }
}

TYPED_TEST(Process, BadSampleRatesAreIgnored) {
    EngineRig<TypeParam> rig(48000.0);
    rig.Busy();
    const float rates[] = {0.0f,
                           -48000.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           1e-30f,
                           1e30f};
    for (float r : rates) rig.engine.setSampleRate(r);
    rig.engine.suspend();
    rig.engine.resume();
    EXPECT_EQ(rig.engine.sampleRate(), 48000.0);
    EXPECT_EQ(rig.engine.glideLength(), 7619);
    for (const auto& channel : rig.run(20000, EngineRig<TypeParam>::Noise))
        for (float y : channel) ASSERT_TRUE(std::isfinite(y) && std::fabs(y) < 10.0f);
}

TYPED_TEST(Process, RatesFrom8To384kHzWork) {
    for (double fs : {8000.0, 22050.0, 192000.0, 384000.0}) {
        EngineRig<TypeParam> rig(fs);
        rig.Busy();
        rig.settle();
        EXPECT_EQ(rig.engine.glideLength(), int32_t(std::nearbyint(fs / 63.0 * 10.0)));
        for (const auto& channel : rig.run(4096, EngineRig<TypeParam>::Noise))
            for (float y : channel) ASSERT_TRUE(std::isfinite(y) && std::fabs(y) < 10.0f) << fs;
    }
}

// An output of magnitude 1 sets the follower at once; silence then lets it
// fall by (1 - MeterRelease) per sample.
TYPED_TEST(Process, LevelFollowerAttacksAtOnceAndReleasesIn200ms) {
    const double fs = 48000.0;
    EngineRig<TypeParam> rig(fs);
    rig.settle();
    const double release = 1.0 - std::exp(-1.0 / (0.2 * fs));
    rig.run(1, [](int, long) { return 1.0f; });
    for (int c = 0; c < TypeParam::NumChannels; ++c) EXPECT_NEAR(rig.engine.outputLevel(c), 1.0f, 1e-6);
    rig.silence(4800);
    for (int c = 0; c < TypeParam::NumChannels; ++c)
        EXPECT_NEAR(rig.engine.outputLevel(c), std::pow(1.0 - release, 4800.0), 1e-5);
    // Above the level: attack; below it: one step of release towards it.
    const double level = rig.engine.outputLevel(0);
    rig.run(1, [](int c, long) { return c == 0 ? -0.75f : 0.5f; });
    EXPECT_NEAR(rig.engine.outputLevel(0), 0.75f, 1e-6);
    if (TypeParam::NumChannels == 2) {
        EXPECT_NEAR(rig.engine.outputLevel(1), level + (0.5 - level) * release, 1e-6);
    }
}

// The mono build reads one input and writes one output: arrays of exactly
// one pointer (AddressSanitizer watches the rest).
TEST(Channels, MonoTouchesOnlyChannelZero) {
    EngineRig<MonoBuild> rig;
    rig.Busy();
    std::vector<float> in(512, 0.1f), out(512, 0.0f);
    auto ins = std::make_unique<const float*[]>(1);
    auto outs = std::make_unique<float*[]>(1);
    ins[0] = in.data(), outs[0] = out.data();
    rig.engine.process(ins.get(), outs.get(), 512, false);
    rig.engine.process(ins.get(), outs.get(), 512, true);
    EXPECT_NE(out[511], 0.0f);
    EXPECT_EQ(rig.engine.outputLevel(1), 0.0f);
}

TEST(Channels, StereoGivesIdenticalOutputsForIdenticalInputs) {
    EngineRig<StereoBuild> rig;
    rig.Busy();
    auto same = [](int, long n) { return EngineRig<StereoBuild>::Noise(0, n); };
    const auto y = rig.run(20000, same, 333);
    EXPECT_EQ(y[0], y[1]);
    rig.shared(LowSlope, SlopeValue(2));
    rig.channel(0, Gain3, 0.9f);
    const auto z = rig.run(9000, same, 100);
    EXPECT_EQ(z[0], z[1]);
}

TEST(Channels, DualSetsFilterOnlyTheirOwnChannel) {
    EngineRig<DualBuild> rig;
    rig.Busy();
    rig.settle();
    const auto before = rig.run(2000, EngineRig<DualBuild>::Noise);
    EngineRig<DualBuild> other;
    other.Busy();
    other.channel(1, Gain2, 0.95f);
    other.settle();
    const auto changed = other.run(2000, EngineRig<DualBuild>::Noise);
    EXPECT_EQ(before[0], changed[0]);
    EXPECT_NE(before[1], changed[1]);
}

// Channel sets set alike in one block share one design: set 1 filters as
// it does when designed on its own (set 0 set otherwise), bit for bit.
TEST(Channels, DualSetsSetAlikeFilterAsSetAlone) {
    auto play = [](bool alike) {
        EngineRig<DualBuild> rig;
        rig.Busy(true);
        rig.settle();
        for (const auto& [param, value] : {std::pair{Gain2, 0.8f}, {Freq2, 0.4f}, {Q2, 0.6f}}) {
            rig.channel(1, param, value);
            rig.channel(0, param, alike ? value : 0.3f);
        }
        return rig.run(6000, EngineRig<DualBuild>::Noise, 256);
    };
    const auto alike = play(true), alone = play(false);
    EXPECT_EQ(alike[1], alone[1]);
    EXPECT_NE(alike[0], alone[0]);
}

}  // namespace

// A host thread may have stored a switch's new value without yet raising its
// flag when a block starts. Until the flag is seen, the cut orders and shelf
// switches stay as they were for every channel set, even a set redesigned for
// another change in that block: the output is the one without the new value.
TEST(Channels, SwitchWrittenDuringABlockWaitsForItsFlag) {
    struct Case {
        int switchParam;
        float value;
        int changed;  // a parameter of channel set 1 changed in the same block
    };
    const Case cases[] = {{LowSlope, SlopeValue(2), FLowCut},
                          {HighSlope, SlopeValue(8), FHighCut},
                          {LowShelv, 1.0f, Gain1},
                          {HighShelv, 1.0f, Q5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchParam);
        auto prepare = [&](EngineRig<DualBuild>& rig) {
            for (int k = On1; k <= On5; ++k) rig.shared(k, 1.0f);
            rig.allSets(Gain1, 0.8f);
            rig.allSets(Gain5, 0.3f);
            rig.settle();
            rig.channel(1, c.changed, 0.7f);
        };
        EngineRig<DualBuild> plain;
        prepare(plain);
        EngineRig<DualBuild> raced;
        prepare(raced);
        const int index = SharedIndex<DualBuild>(c.switchParam);
        raced.params.store(index, c.value);
        raced.params.takeChanged(index);  // the writer's flag is still to come
        const auto a = plain.run(512, EngineRig<DualBuild>::Noise, 512);
        const auto b = raced.run(512, EngineRig<DualBuild>::Noise, 512);
        EXPECT_EQ(a, b);
        raced.params.raise(index);
        const auto after = raced.run(512, EngineRig<DualBuild>::Noise, 512);
        for (const auto& ch : after)
            for (float y : ch) ASSERT_TRUE(std::isfinite(y));
    }
}

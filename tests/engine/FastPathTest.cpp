// The fast paths (SSE2, and AVX2 and AVX-512 where the CPU has them) give the reference
// path's bits, over block sizes, glides, bands switched off and on, slopes,
// shelves, a new sample rate, warm-up and every section off.
#include <cstring>
#include <limits>

#include "tests/engine/EngineRig.h"

namespace {

using namespace orveltest;

// The changes of the scenario, applied at the first block boundary at or
// after their frame. With `alike` channel sets, the first changes reach
// every set, so that the sets glide alike.
template <class B>
void Change(EngineRig<B>& rig, int step, bool alike) {
    const int last = B::ChannelSets - 1;
    auto first = [&](int k, float v) { alike ? rig.allSets(k, v) : rig.channel(0, k, v); };
    switch (step) {
    // One band glides alone: beside a cut stage, beside the idle stage, and
    // in the high half of a register of the wide cascade.
    case 0: first(Gain2, 0.8f); break;
    case 1: first(Gain3, 0.7f); break;
    case 2: first(Gain4, 0.6f); break;
    case 3: rig.shared(On3, 0.0f); break;  // glides to unity, then frozen mid-block
    case 4: rig.shared(LowSlope, SlopeValue(2)), rig.channel(last, Freq4, 0.3f); break;
    case 5: rig.shared(On3, 1.0f), rig.shared(HighShelv, 0.0f); break;
    case 6: rig.shared(LowSlope, SlopeValue(1)), rig.shared(EQType, TypeValue(3)); break;
    case 7: rig.engine.setSampleRate(44100.0f), rig.channel(last, GainOut, 0.3f); break;
    case 8: rig.engine.suspend(), rig.engine.resume(); break;  // second resume: warm-up
    case 9: rig.shared(LowSlope, SlopeValue(0)), rig.shared(HighSlope, SlopeValue(4)); break;
    case 10: rig.shared(On1, 0.0f), rig.shared(On5, 0.0f), rig.channel(0, Q2, 0.9f); break;
    case 11:  // every section off: once the bands have glided, only dither, gain and meters
        for (int k = On2; k <= On4; ++k) rig.shared(k, 0.0f);
        rig.shared(HighSlope, SlopeValue(0));
        break;
    default: break;
    }
}

// Outputs of every channel, then the filter states (as floats' bit patterns
// would hide differences that the 64-bit states still carry).
struct Trace {
    std::vector<std::vector<float>> out;
    std::vector<double> states;
};

template <class B>
void RecordStates(const EngineState<B>& st, std::vector<double>& to) {
    for (const ChannelStates& ch : st.states) {
        for (const FilterState& f : ch.lowCut) to.insert(to.end(), {f.w1, f.w2});
        for (const FilterState& f : ch.band) to.insert(to.end(), {f.w1, f.w2});
        for (const FilterState& f : ch.highCut) to.insert(to.end(), {f.w1, f.w2});
    }
    for (const ChannelSet& set : st.sets) {
        for (const BandSection& b : set.band) to.insert(to.end(), {b.Gc, b.wK, b.wQ, b.wG, b.c.b0, b.c.a1});
        to.insert(to.end(), {set.out.Oc, set.lowCut.c[0].b0, set.highCut.c[0].a2});
    }
}

template <class B>
Trace Scenario(typename Engine<B>::Path path, int block, bool alike) {
    EngineRig<B> rig;
    rig.engine.usePath(path);
    rig.Busy(alike);
    const long frames = 84000, every = 6000;
    Trace trace;
    auto& all = trace.out;
    all.resize(B::NumChannels);
    int step = 0;
    // Every third block is shorter, as a host's last block may be.
    for (long done = 0, blocks = 0; done < frames; ++blocks) {
        const long len = std::min<long>(blocks % 3 == 2 ? block / 2 + 1 : block, frames - done);
        if (done >= (step + 1) * every) {
            RecordStates(rig.engine.engineState(), trace.states);
            Change(rig, step++, alike);
        }
        auto out = rig.run(
            len, [&](int c, long n) { return EngineRig<B>::Noise(c, done + n); }, len, step % 2);
        for (int c = 0; c < B::NumChannels; ++c) all[c].insert(all[c].end(), out[c].begin(), out[c].end());
        done += len;
    }
    for (int c = 0; c < B::NumChannels; ++c) all[c].push_back(rig.engine.outputLevel(c));
    RecordStates(rig.engine.engineState(), trace.states);
    return trace;
}

template <class B>
class FastPath : public ::testing::Test {};
using Builds = ::testing::Types<DualBuild, StereoBuild, MonoBuild>;
TYPED_TEST_SUITE(FastPath, Builds);

template <class B>
void ExpectIdenticalToTheReference(typename Engine<B>::Path path, bool alike) {
    for (int block : {1, 7, 64, 256, 1000}) {
        using Path = typename Engine<B>::Path;
        const Trace want = Scenario<B>(Path::Reference, block, alike);
        const Trace got = Scenario<B>(path, block, alike);
        ASSERT_EQ(got.states.size(), want.states.size());
        EXPECT_EQ(std::memcmp(got.states.data(), want.states.data(), want.states.size() * sizeof(double)), 0)
            << "block " << block << (alike ? ", sets alike" : "") << ": states differ";
        for (int c = 0; c < B::NumChannels; ++c) {
            ASSERT_EQ(got.out[c].size(), want.out[c].size());
            size_t first = 0;
            while (first < want.out[c].size() &&
                   std::memcmp(&got.out[c][first], &want.out[c][first], sizeof(float)) == 0)
                ++first;
            EXPECT_EQ(first, want.out[c].size())
                << "block " << block << (alike ? ", sets alike" : "") << ", channel " << c
                << ": first difference at frame " << first;
        }
    }
}

// Each fast path against the reference, over the scenario at several block
// sizes; in the dual build also with the channel sets alike.
template <class B>
void ExpectIdenticalToTheReference(typename Engine<B>::Path path) {
    for (const bool alike : {false, true})
        if (!alike || B::ChannelSets > 1) ExpectIdenticalToTheReference<B>(path, alike);
}

TYPED_TEST(FastPath, Sse2IdenticalToTheReferenceBitForBit) {
    ExpectIdenticalToTheReference<TypeParam>(Engine<TypeParam>::Path::Narrow);
}

TYPED_TEST(FastPath, Avx2IdenticalToTheReferenceBitForBit) {
    if (!Engine<TypeParam>::available(Engine<TypeParam>::Path::Avx2)) GTEST_SKIP() << "this CPU has no AVX2";
    ExpectIdenticalToTheReference<TypeParam>(Engine<TypeParam>::Path::Avx2);
}

TYPED_TEST(FastPath, Avx512IdenticalToTheReferenceBitForBit) {
    if (!Engine<TypeParam>::available(Engine<TypeParam>::Path::Avx512))
        GTEST_SKIP() << "this CPU has no AVX-512";
    ExpectIdenticalToTheReference<TypeParam>(Engine<TypeParam>::Path::Avx512);
}

}  // namespace

namespace {

// Non-finite input spoils the rest of its block alike on every path (a NaN
// being any NaN), and the paths agree again from the next block on.
TYPED_TEST(FastPath, NonFiniteInputAlikeOnEveryPath) {
    using Path = typename Engine<TypeParam>::Path;
    const float inf = std::numeric_limits<float>::infinity();
    auto signal = [&](int c, long n) {
        if (n == 300 && c == 0) return std::numeric_limits<float>::quiet_NaN();
        if (n == 1900) return c == 0 ? inf : -inf;
        return EngineRig<TypeParam>::Noise(c, n);
    };
    for (int block : {64, 1000}) {
        std::vector<std::vector<std::vector<float>>> outs;
        std::vector<float> levels;
        for (Path path : {Path::Reference, Path::Narrow, Path::Avx2, Path::Avx512}) {
            if (!Engine<TypeParam>::available(path)) continue;
            EngineRig<TypeParam> rig;
            rig.engine.usePath(path);
            rig.Busy();
            outs.push_back(rig.run(4000, signal, block));
            for (int c = 0; c < TypeParam::NumChannels; ++c) levels.push_back(rig.engine.outputLevel(c));
        }
        for (size_t p = 1; p < outs.size(); ++p)
            for (int c = 0; c < TypeParam::NumChannels; ++c)
                for (size_t n = 0; n < outs[0][c].size(); ++n) {
                    const float want = outs[0][c][n], got = outs[p][c][n];
                    ASSERT_TRUE((std::isnan(want) && std::isnan(got)) ||
                                std::memcmp(&want, &got, sizeof want) == 0)
                        << "path " << p << ", block " << block << ", channel " << c << ", frame " << n;
                }
        for (int c = 0; c < TypeParam::NumChannels; ++c)
            for (int p = 1; p < int(outs.size()); ++p)
                EXPECT_EQ(levels[size_t(p * TypeParam::NumChannels + c)], levels[size_t(c)]);
    }
}

}  // namespace

// The engine itself after a loud signal and ten seconds of silence: no filter
// state, glide state or current gain has become a subnormal number.
#include <cmath>

#include "tests/engine/EngineRig.h"

namespace {

using namespace orveltest;

bool Subnormal(double v) { return std::fpclassify(v) == FP_SUBNORMAL; }

// Counts the subnormal numbers among every value the engine carries between blocks.
template <class B>
int CountSubnormal(const EngineState<B>& s) {
    int n = 0;
    for (const ChannelStates& ch : s.states) {
        for (const FilterState& f : ch.lowCut) n += Subnormal(f.w1) + Subnormal(f.w2);
        for (const FilterState& f : ch.band) n += Subnormal(f.w1) + Subnormal(f.w2);
        for (const FilterState& f : ch.highCut) n += Subnormal(f.w1) + Subnormal(f.w2);
    }
    for (const ChannelSet& set : s.sets) {
        for (const CutSection* cut : {&set.lowCut, &set.highCut})
            n += Subnormal(cut->wK) + Subnormal(cut->wJ);
        for (const BandSection& b : set.band)
            n += Subnormal(b.wK) + Subnormal(b.wQ) + Subnormal(b.wG) + Subnormal(b.Gc);
        n += Subnormal(set.out.w) + Subnormal(set.out.Oc);
    }
    for (float level : s.LevelFollower) n += std::fpclassify(level) == FP_SUBNORMAL;
    return n;
}

template <class B>
class RobustEngineStates : public ::testing::Test {};
using Builds = ::testing::Types<DualBuild, StereoBuild, MonoBuild>;
TYPED_TEST_SUITE(RobustEngineStates, Builds);

TYPED_TEST(RobustEngineStates, NoSubnormalAfterTenSecondsOfSilence) {
    for (double fs : {8000.0, 44100.0, 384000.0})
        for (float gain : {0.0f, 1.0f}) {  // every gain at -20 dB, then at +20 dB
            SCOPED_TRACE(::testing::Message() << fs << " Hz, gains " << gain);
            EngineRig<TypeParam> rig(fs);
            rig.Busy();
            for (int k = Gain1; k <= GainOut; ++k) rig.allSets(k, gain);
            rig.run(long(fs), [](int c, long n) { return EngineRig<TypeParam>::Noise(c, n) * 2.0f; });
            for (int second = 0; second < 10; ++second) rig.silence(long(fs));
            EXPECT_EQ(CountSubnormal(rig.engine.engineState()), 0);
        }
}

}  // namespace

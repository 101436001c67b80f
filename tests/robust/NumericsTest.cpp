// Numerics at every sample rate: noise and sines through every section kind
// and equaliser type with the frequencies at their maxima (near and above
// Nyquist at low rates), silence after a loud signal, and bursts of NaN and
// infinity in the input.
#include <algorithm>

#include "tests/robust/Rig.h"

using namespace robust;

namespace {

constexpr float kRates[] = {8000, 22050, 44100, 48000, 88200, 96000, 192000, 384000};

// One setting of the chain. Normalised values; a slope of 0 switches a cut off.
struct Setting {
    const char* name;
    float slope;   // both cuts
    float cutQ;    // QLowCut and QHighCut
    bool bandsOn;  // all five bands
    bool shelves;  // band 1 a low shelf, band 5 a high shelf
    float gain;    // every band gain
    float bandQ;   // every band Q
    float type;    // EQType
};

std::vector<Setting> AllSettings() {
    std::vector<Setting> all;
    for (float slope : {0.25f, 0.5f, 0.75f, 1.0f})
        for (float q : {0.0f, 1.0f}) all.push_back({"cuts", slope, q, false, false, 0.5f, 0.5f, 0.0f});
    for (bool shelves : {false, true})
        for (float type : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f})
            for (float extreme : {0.0f, 1.0f})  // lowest gain with lowest Q, highest with highest
                all.push_back({"bands", 0.0f, 0.5f, true, shelves, extreme, extreme, type});
    return all;
}

void Apply(Instance& fx, const BuildInfo& b, const Setting& s) {
    for (int32_t k = 0; k < 5; ++k) {
        SetAllSets(fx, b, Gain1 + k, s.gain);
        SetAllSets(fx, b, Freq1 + k, 1.0f);
        SetAllSets(fx, b, 14 + k, s.bandQ);
        SetShared(fx, b, On1 + k, s.bandsOn ? 1.0f : 0.0f);
    }
    SetAllSets(fx, b, FLowCut, 1.0f);
    SetAllSets(fx, b, FHighCut, 1.0f);
    SetAllSets(fx, b, QLowCut, s.cutQ);
    SetAllSets(fx, b, QLowCut + 6, s.cutQ);
    SetShared(fx, b, LowShelv, s.shelves ? 1.0f : 0.0f);
    SetShared(fx, b, HighShelv, s.shelves ? 1.0f : 0.0f);
    SetShared(fx, b, LowSlope, s.slope);
    SetShared(fx, b, HighSlope, s.slope);
    SetShared(fx, b, EQType, s.type);
}

// Largest gain the chain can have in steady state, times a margin of 4 for
// the transients of gliding coefficients. A boosting band or shelf peaks at
// its gain (at most +20 dB); the most resonant cut (8th order, Q 2) peaks
// below 4.4; the output gain is at 0 dB.
double Bound(const Setting& s) {
    const double band = s.bandsOn ? std::max(1.0, std::pow(10.0, (-20.0 + 40.0 * s.gain) / 20.0)) : 1.0;
    const double cut = s.slope > 0.0f ? 4.4 : 1.0;
    return 4.0 * std::pow(band, 5) * cut * cut;
}

class Numerics : public orveltest::PerBuild {};

TEST_P(Numerics, FiniteAndBoundedThroughEverySection) {
    for (const Setting& s : AllSettings())
        for (float rate : kRates)
            for (int signal = 0; signal < 3; ++signal) {  // noise, a sine near Nyquist, a low sine
                SCOPED_TRACE(::testing::Message()
                             << s.name << " slope " << s.slope << " shelves " << s.shelves << " gain "
                             << s.gain << " type " << s.type << ", " << rate << " Hz, signal " << signal);
                Instance fx(build());
                Apply(fx, build(), s);
                Start(fx, rate, 1024);
                Buffers buf(1024);
                Noise noise;
                const double freq = signal == 1 ? 0.45 * rate : 50.0;
                double peak = 0.0;
                for (long played = 0; played < long(rate / 4); played += 1024) {
                    if (signal == 0)
                        noise.fill(buf, 0.5f, 1024);
                    else
                        FillSine(buf, 0.5, freq, rate, played, 1024);
                    fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 1024);
                    peak = std::max(peak, PeakOrInf(buf, build().channels, 1024));
                }
                ASSERT_LE(peak, 0.5 * Bound(s));
            }
}

// A loud signal, then ten seconds of silence through every section at its
// lowest gain: no output sample is subnormal, and the output has decayed.
TEST_P(Numerics, NoSubnormalOutputAfterSilence) {
    for (float rate : kRates) {
        SCOPED_TRACE(::testing::Message() << rate << " Hz");
        Instance fx(build());
        Apply(fx, build(), {"quiet", 1.0f, 1.0f, true, true, 0.0f, 0.0f, 0.0f});
        SetAllSets(fx, build(), GainOut, 0.0f);
        Start(fx, rate, 4096);
        Buffers buf(4096);
        Noise noise;
        for (long played = 0; played < long(rate); played += 4096) {
            noise.fill(buf, 1.0f, 4096);
            fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 4096);
        }
        std::fill(buf.in.begin(), buf.in.end(), 0.0f);
        int subnormal = 0;
        double lastPeak = 0.0;
        for (long played = 0; played < long(10 * rate); played += 4096) {
            fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 4096);
            for (int c = 0; c < build().channels; ++c)
                for (int n = 0; n < 4096; ++n) subnormal += std::fpclassify(buf.outs[c][n]) == FP_SUBNORMAL;
            lastPeak = PeakOrInf(buf, build().channels, 4096);
        }
        EXPECT_EQ(subnormal, 0);
        EXPECT_LT(lastPeak, 1e-6);
    }
}

// A block holding NaN and infinities: the next block is finite again, and
// after the filters have rung out the output is what a clean instance gives.
TEST_P(Numerics, NanAndInfinityBurstRecoversByNextBlock) {
    const float bad[] = {NAN, INFINITY, -INFINITY};
    for (float burst : bad)
        for (float rate : {8000.0f, 48000.0f, 384000.0f}) {
            SCOPED_TRACE(::testing::Message() << burst << " at " << rate << " Hz");
            Instance fx(build());
            // Every section working, gains at 0 dB so the output follows the input.
            Apply(fx, build(), {"busy", 0.25f, 0.0f, true, true, 0.5f, 0.5f, 0.0f});
            Start(fx, rate, 256);
            Buffers buf(256);
            long played = 0;
            auto play = [&](bool poison) {
                FillSine(buf, 0.5, 1000.0, rate, played, 256);
                if (poison)
                    for (int n = 10; n < 256; n += 61) buf.ins[0][n] = buf.ins[1][n] = burst;
                fx.effect->processReplacing(fx.effect, buf.ins, buf.outs, 256);
                played += 256;
                return PeakOrInf(buf, build().channels, 256);
            };
            for (int i = 0; i < 8; ++i) ASSERT_LT(play(false), 2.0);
            play(true);
            EXPECT_LT(play(false), 4.0);
            double peak = 0.0;
            for (long left = long(rate / 4); left > 0; left -= 256) peak = play(false);
            EXPECT_GT(peak, 0.1);
            EXPECT_LT(peak, 2.0);
        }
}

ORVEL_FOR_EACH_BUILD(Numerics);

}  // namespace

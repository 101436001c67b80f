// Glide timing: length per sample rate, the 63 rad/s approach, the fade-in
// of the first block, bands never played, switched off and on, the warm-up on the second
// resume and a sample rate changed between blocks.
#include "tests/engine/EngineRig.h"

namespace {

using namespace orveltest;
constexpr double Pi = std::numbers::pi;

TEST(Glide, LengthIsTenTimeConstants) {
    const struct {
        double fs;
        int32_t length;
    } cases[] = {{44100.0, 7000}, {48000.0, 7619}, {96000.0, 15238}, {8000.0, 1270}, {384000.0, 60952}};
    for (const auto& c : cases) {
        EngineRig<StereoBuild> rig(c.fs);
        EXPECT_EQ(rig.engine.glideLength(), c.length) << c.fs;
    }
}

// y(t) = T + (y0 - T) e^(-63 t), to within a sample's time of the discrete filter.
void ExpectExponential(const std::vector<double>& values, double y0, double T, double fs) {
    for (int k = 1; k <= 9; ++k) {
        const size_t n = size_t(std::lround(k * fs / 63.0));
        const double want = T + (y0 - T) * std::exp(-63.0 * double(n) / fs);
        EXPECT_NEAR(values[n], want, 2e-3 * std::fabs(y0 - T)) << "after " << k << " time constants";
    }
}

TEST(Glide, OutputGainApproachesItsTargetAt63RadPerSecond) {
    const double fs = 48000.0;
    EngineRig<StereoBuild> rig(fs);
    rig.settle();
    const auto& out = rig.engine.engineState().sets[0].out;
    EXPECT_NEAR(out.Oc, 1.0, 1e-8);
    rig.channel(0, GainOut, GainValue(-20.0));
    std::vector<double> oc;
    for (int n = 0; n < rig.engine.glideLength(); ++n) {
        rig.silence(1);
        oc.push_back(out.Oc);
    }
    ExpectExponential(oc, 1.0, 0.1, fs);
    // The glide stops after GlideLength samples, e^-10 of its step short.
    EXPECT_EQ(out.GlideCounter, 0);
    const double rest = (oc.back() - 0.1) / 0.9;
    EXPECT_GT(rest, 3e-5);
    EXPECT_LT(rest, 6e-5);
    rig.silence(500);
    EXPECT_EQ(out.Oc, oc.back());
}

// The smoothing filter's output from state 0 towards T, one value per sample:
// w' = T - a1 w; value = b0 (w' + w), with the 63 rad/s corner prewarped.
std::vector<double> GlideFromZero(double T, double fs, int count) {
    const double Ks = 1.0 / std::tan(63.0 / fs * 0.5);
    const double b0 = 1.0 / (1.0 + Ks), a1 = (1.0 - Ks) / (1.0 + Ks);
    std::vector<double> values;
    double w = 0.0;
    for (int n = 0; n < count; ++n) {
        const double next = T - a1 * w;
        values.push_back(b0 * next + b0 * w);
        w = next;
    }
    return values;
}

// Every glide of the first block starts from zero: the output gain rises from
// silence. Bands that are off from the start take no part: the output is the
// input times the output gain's fade-in alone, at every frequency.
TEST(Glide, FirstBlockFadesInOnlyTheOutputWhenEveryBandIsOff) {
    const double fs = 44100.0;
    EngineRig<MonoBuild> rig(fs);
    const int frames = rig.engine.glideLength() + 100;
    const auto y = rig.run(frames, EngineRig<MonoBuild>::Noise, 300)[0];
    const std::vector<double> oc = GlideFromZero(1.0, fs, rig.engine.glideLength());
    for (int n = 0; n < frames; ++n) {
        const double want =
            double(EngineRig<MonoBuild>::Noise(0, n)) * oc[size_t(std::min(n, int(oc.size()) - 1))];
        ASSERT_NEAR(y[size_t(n)], want, 1e-6) << "frame " << n;
    }
    ExpectExponential(oc, 0.0, 1.0, fs);
    EXPECT_GT(1.0 - oc.back(), 3e-5);
    EXPECT_LT(1.0 - oc.back(), 6e-5);
    for (const BandSection& band : rig.engine.engineState().sets[0].band) EXPECT_EQ(band.GlideCounter, 0);
}

// A band off since construction, switched on later: its gain rises from 0 and
// its corner comes down from the Nyquist frequency (K from 0).
TEST(Glide, BandNeverPlayedStartsItsFirstGlideFromZero) {
    const double fs = 48000.0;
    EngineRig<StereoBuild> rig(fs);
    rig.channel(0, Gain2, GainValue(12.0));
    rig.settle();
    const BandSection& band = rig.engine.engineState().sets[0].band[1];
    EXPECT_EQ(band.Gc, 0.0);
    const double G = std::pow(10.0, 12.0 / 20.0);
    rig.shared(On2, 1.0f);
    std::vector<double> gc;
    for (int n = 0; n < rig.engine.glideLength(); ++n) {
        rig.run(1, EngineRig<StereoBuild>::Noise);
        gc.push_back(band.Gc);
        // One step from a zero state gives exactly the target (w' = T - a1 w).
        if (n == 0) {
            EXPECT_NEAR(band.wK, band.K, 1e-12 * band.K);
        }
    }
    const std::vector<double> want = GlideFromZero(band.G, fs, rig.engine.glideLength());
    for (size_t n = 0; n < gc.size(); n += 97) EXPECT_NEAR(gc[n], want[n], 1e-9 * G) << "frame " << n;
    EXPECT_NEAR(gc.back(), G, 6e-5 * G);
}

TEST(Glide, BandSwitchedOffGlidesToUnityThenFreezesAndResumesFromThere) {
    EngineRig<StereoBuild> rig;
    rig.channel(0, Gain2, GainValue(12.0));
    rig.shared(On2, 1.0f);
    rig.settle();
    const auto& st = rig.engine.engineState();
    const BandSection& band = st.sets[0].band[1];
    const double G = std::pow(10.0, 12.0 / 20.0);
    EXPECT_NEAR(band.Gc, G, 1e-6);

    auto sine = [](int, long n) { return float(0.3 * std::sin(0.05 * double(n))); };
    rig.shared(On2, 0.0f);
    rig.run(rig.engine.glideLength() - 1, sine);
    EXPECT_EQ(band.GlideCounter, 1);
    rig.run(1, sine);
    EXPECT_EQ(band.GlideCounter, 0);
    EXPECT_NEAR(band.Gc, 1.0, 5e-5 * (G - 1.0));
    // Frozen: no state moves while the band is off.
    const FilterState frozen[2] = {st.states[0].band[1], st.states[1].band[1]};
    rig.run(1000, sine);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(st.states[c].band[1].w1, frozen[c].w1);
        EXPECT_EQ(st.states[c].band[1].w2, frozen[c].w2);
    }
    // On again: filtered from the next sample on, from the frozen states,
    // the gain gliding from where it stopped.
    const double gcOff = band.Gc;
    rig.shared(On2, 1.0f);
    rig.run(1, sine);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(st.states[c].band[1].w2, frozen[c].w1);
    EXPECT_GT(band.Gc, gcOff);
    EXPECT_LT(band.Gc - gcOff, 0.01);
    rig.run(rig.engine.glideLength(), sine);
    EXPECT_NEAR(band.Gc, G, 5e-5 * (G - 1.0));
}

TEST(Glide, WarmupRunsOnlyOnTheSecondResume) {
    EngineRig<StereoBuild> rig;
    const auto& st = rig.engine.engineState();
    EXPECT_TRUE(st.WarmupPending);  // the first resume had no glide length yet
    rig.shared(On3, 1.0f);
    rig.channel(0, Gain3, GainValue(6.0));
    rig.settle();
    const double Oc = st.sets[0].out.Oc;

    rig.engine.suspend();
    rig.channel(0, Gain3, GainValue(-6.0));
    rig.engine.resume();  // second: warm-up with the pending change
    EXPECT_FALSE(st.WarmupPending);
    const BandSection& band = st.sets[0].band[2];
    EXPECT_EQ(band.GlideCounter, 0);
    EXPECT_NEAR(band.G, std::pow(10.0, -6.0 / 20.0), 1e-6);
    EXPECT_NEAR(band.Gc, band.G, 1e-4);
    EXPECT_EQ(st.sets[0].out.w, 0.0);            // glide states zeroed ...
    EXPECT_EQ(st.sets[0].out.Oc, Oc);            // ... current gains kept
    EXPECT_GT(rig.engine.outputLevel(0), 0.0f);  // the followers ran on the dither

    rig.engine.suspend();
    rig.channel(0, Gain3, GainValue(0.0));
    rig.engine.resume();  // third: nothing runs
    EXPECT_NEAR(band.G, std::pow(10.0, -6.0 / 20.0), 1e-6);
    EXPECT_EQ(rig.engine.outputLevel(0), 0.0f);
    EXPECT_EQ(rig.engine.glideLength(), 7619);
}

TEST(Glide, SampleRateChangedBetweenBlocksMovesTargetsNotConstants) {
    EngineRig<StereoBuild> rig(48000.0);
    rig.channel(0, FLowCut, ExpValue(20.0, 1000.0, 300.0));
    rig.shared(LowSlope, SlopeValue(2));
    rig.settle();
    const auto& st = rig.engine.engineState();
    const GlideCoefficients g = st.glide;
    const float release = st.MeterRelease;
    const double f = 20.0 * std::pow(50.0, double(ExpValue(20.0, 1000.0, 300.0)));

    rig.engine.setSampleRate(96000.0f);
    rig.silence(64);
    EXPECT_NEAR(st.sets[0].lowCut.K, 1.0 / std::tan(Pi * f / 96000.0), 1e-9);
    EXPECT_EQ(rig.engine.glideLength(), 7619);
    EXPECT_EQ(st.glide.a1, g.a1);
    EXPECT_EQ(st.glide.b0, g.b0);
    EXPECT_EQ(st.MeterRelease, release);

    rig.engine.suspend();
    rig.engine.resume();
    EXPECT_EQ(rig.engine.glideLength(), 15238);
    EXPECT_NEAR(st.MeterRelease, 1.0 - std::exp(-1.0 / (0.2 * 96000.0)), 1e-9);
    const double x = 63.0 / 96000.0 / 2.0;
    EXPECT_NEAR(st.glide.a1, (1.0 - 1.0 / std::tan(x)) / (1.0 + 1.0 / std::tan(x)), 1e-12);
}

}  // namespace

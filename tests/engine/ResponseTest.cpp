// Steady-state magnitude responses measured from processed sines, against
// |H(e^jw)| of the analog prototypes mapped by s = K (1 - z^-1) / (1 + z^-1)
// with the design rules for K and Q evaluated here.
#include <complex>
#include <cstdio>

#include "model/ParamInfo.h"
#include "tests/engine/EngineRig.h"

namespace {

using namespace orveltest;
using cd = std::complex<double>;
constexpr double Pi = std::numbers::pi;

// Settings of one channel set, as physical values.
struct Setting {
    // Cut order: 0 bypasses the cut, 1 gives a first-order section, and 2, 4 and 8 cascade order/2
    // second-order sections.
    int lowOrder = 0;
    double lowF = 100.0, lowQ = 0.707;
    int highOrder = 0;
    double highF = 8000.0, highQ = 0.707;
    int band = -1;                         // 0..4, or none
    double dB = 0.0, f = 1000.0, q = 2.0;  // q: band quality, or slope value S of a shelf
    // EQ type index 0..3, which picks how a peak band's Q follows its gain; cases named TypeN use
    // index N-1.
    int type = 1;
    bool shelf = false;
    double outDB = 0.0;
};

// The value a float-stored normalised parameter maps back to.
double Exp(int k, float v) { return ParamMin[k] * std::pow(double(ParamMax[k]) / ParamMin[k], double(v)); }
float ExpV(int k, double x) { return ExpValue(ParamMin[k], ParamMax[k], x); }
// Maps a normalised gain over -20..+20 dB to a linear factor: 0.5 gives 1.0, and 1.0 gives 10.
double Gain(float v) { return std::pow(10.0, (double(v) * 40.0 - 20.0) / 20.0); }
// Maps a cut Q from 0.5..2.0 onto 0..1, so 0.707 becomes about 0.138; magnitude undoes it as 0.5 +
// 1.5 v.
float CutQV(double q) { return float((q - 0.5) / 1.5); }
// Maps a shelf slope S from 0.05..0.707 onto 0..1, so S = 0.707 gives 1.0.
float SlopeV(double S) { return float((S - 0.05) / 0.657); }

template <class B>
void Apply(EngineRig<B>& rig, int set, const Setting& s) {
    // Every per-set value is written. Only the chosen band gets its On switch and, for a shelf,
    // its shelf switch; no other band is switched on.
    rig.channel(set, FLowCut, ExpV(FLowCut, s.lowF));
    rig.channel(set, QLowCut, CutQV(s.lowQ));
    rig.channel(set, FHighCut, ExpV(FHighCut, s.highF));
    rig.channel(set, QHighCut, CutQV(s.highQ));
    rig.channel(set, GainOut, GainValue(s.outDB));
    if (s.band >= 0) {
        rig.channel(set, Gain1 + s.band, GainValue(s.dB));
        rig.channel(set, Freq1 + s.band, ExpV(Freq1 + s.band, s.f));
        rig.channel(set, Q1 + s.band, s.shelf ? SlopeV(s.q) : ExpV(Q1 + s.band, s.q));
        rig.shared(On1 + s.band, 1.0f);
        if (s.shelf) rig.shared(s.band == 0 ? LowShelv : HighShelv, 1.0f);
    }
    // Slopes and type are shared by every channel set, so a second Apply on the same rig rewrites
    // them for all sets, including those applied earlier.
    rig.shared(LowSlope, SlopeValue(s.lowOrder));
    rig.shared(HighSlope, SlopeValue(s.highOrder));
    rig.shared(EQType, TypeValue(s.type));
}

// The response the settings must give, from the design rules.
struct Expected {
    double fs;
    cd s;  // the bilinear map of z = e^jw at the current K is K * t
    cd t;  // (1 - z^-1) / (1 + z^-1)

    // t is fixed by the test frequency, and each section scales it by its own K. It equals j
    // tan(w/2): at f = fs/4, zi = -j and t = j.
    Expected(double fs, double f) : fs(fs) {
        const cd zi = std::exp(cd(0.0, -2.0 * Pi * f / fs));
        t = (1.0 - zi) / (1.0 + zi);
    }
    // Caps a design frequency at fs / 2.205, which is about 21769 Hz at 48 kHz.
    double clamp(double f) const { return std::min(f, fs / 2.205); }
    double cot(double x) const { return 1.0 / std::tan(x); }
    // With K = cot(pi fc / fs), s is j at f = fc, so |lowPass2| there is Q.
    cd lowPass2(double K, double Q) const {
        const cd s = K * t;
        return 1.0 / (s * s + s / Q + 1.0);
    }
    cd highPass2(double K, double Q) const {
        const cd s = K * t;
        return s * s / (s * s + s / Q + 1.0);
    }
    cd bandPass2(double K, double Q) const {
        const cd s = K * t;
        return (s / Q) / (s * s + s / Q + 1.0);
    }

    // The high cut passes lows: it uses 1/(s+1) and low-pass sections, while the low cut uses
    // s/(s+1) and high-pass sections.
    cd cut(int order, double f, double Q, bool high) const {
        // Butterworth section Qs for orders 2, 4 and 8. Every section is scaled by J =
        // (Q/0.707)^(2/order).
        static const double BQ[3][4] = {{0.70711}, {0.5412, 1.30654}, {0.50979, 0.60134, 0.89998, 2.56292}};
        const double K = cot(Pi * clamp(f) / fs);
        const cd s = K * t;
        if (order == 0) return 1.0;
        if (order == 1) return high ? 1.0 / (s + 1.0) : s / (s + 1.0);
        const double r = Q / 0.707;
        // Example: order 4 with Q 1.414 gives r = 2 and J = 1.414, so the sections get Q 0.765 and
        // 1.848.
        const double J = order == 2 ? r : order == 4 ? std::sqrt(r) : std::pow(r, 0.25);
        const int row = order == 2 ? 0 : order == 4 ? 1 : 2;
        cd h = 1.0;
        for (int i = 0; i < order / 2; ++i)
            h *= high ? lowPass2(K, BQ[row][i] * J) : highPass2(K, BQ[row][i] * J);
        return h;
    }

    cd band(const Setting& st, double G, double f, double q) const {
        // A low shelf is 1 + (G-1)·LP, which gives G at DC and 1 far above. Its corner moves with
        // gain: at G = 10 and q = 0.707 it lands on f. When cutting, the section Q becomes q /
        // sqrt(G).
        if (st.shelf && st.band == 0) {
            const double corner = std::pow(10.0 / G, 0.25) * 0.707 * f / q;
            const double S = G < 1.0 ? q / std::sqrt(G) : q;
            return 1.0 + (G - 1.0) * lowPass2(cot(Pi * clamp(corner) / fs), S);
        }
        // A high shelf mirrors the low shelf with a high-pass section, so it reaches G towards
        // Nyquist. Its K is derived from f, q and G as written.
        if (st.shelf && st.band == 4) {
            const double a = Pi * clamp(f) * q / (0.707 * 3.0 * fs);
            const double S = G < 1.0 ? q / std::sqrt(G) : q;
            return 1.0 + (G - 1.0) * highPass2(cot(a) / 3.0 / std::pow(G / 10.0, 0.25), S);
        }
        // Type 1 keeps q. Type 0 narrows cuts by G. Type 2 scales by sqrt(G/10), so +20 dB keeps
        // q. Type 3 uses G/10 for boosts and 1/10 for cuts.
        double Q = q;
        if (st.type == 0 && G < 1.0) Q = q * G;
        if (st.type == 2) Q = q * std::sqrt(G / 10.0);
        if (st.type == 3) Q = G > 1.0 ? q * G / 10.0 : q / 10.0;
        const double fc = clamp(f);
        const double bw = fc / Q;
        // fLo and fLo + bw have product fc² and difference bw. Example: fc 1000 and Q 2 give 780.8
        // and 1280.8 Hz. Both edges are prewarped, so the band-pass section peaks at 1 and the
        // band reaches G at fc.
        const double fLo = (std::sqrt(bw * bw + 4.0 * fc * fc) + bw) / 2.0 - bw;
        const double W0 = 2.0 * fs * std::tan(Pi * fc / fs), WLo = 2.0 * fs * std::tan(Pi * fLo / fs);
        return 1.0 + (G - 1.0) * bandPass2(2.0 * fs / W0, 1.0 / (W0 / WLo - WLo / W0));
    }

    double magnitude(const Setting& st) const {
        // Each requested value is passed through its stored float and mapped back, so the
        // expectation uses what the engine receives. Low cut, band, high cut and output gain
        // multiply in that order.
        cd h =
            cut(st.lowOrder, Exp(FLowCut, ExpV(FLowCut, st.lowF)), 0.5 + 1.5 * double(CutQV(st.lowQ)), false);
        if (st.band >= 0) {
            const double G = Gain(GainValue(st.dB));
            const double f = Exp(Freq1 + st.band, ExpV(Freq1 + st.band, st.f));
            const double q =
                st.shelf ? 0.657 * double(SlopeV(st.q)) + 0.05 : Exp(Q1 + st.band, ExpV(Q1 + st.band, st.q));
            h *= band(st, G, f, q);
        }
        h *= cut(st.highOrder, Exp(FHighCut, ExpV(FHighCut, st.highF)), 0.5 + 1.5 * double(CutQV(st.highQ)),
                 true);
        return std::abs(h) * Gain(GainValue(st.outDB));
    }
};

const double kFrequencies[] = {60.0, 150.0, 400.0, 1000.0, 2500.0, 6000.0, 12000.0, 19000.0};

// Measures channel c against its setting at every frequency where the
// expected level is above -60 dB; answers the largest error in dB.
template <class B>
double WorstError(EngineRig<B>& rig, int c, const Setting& st) {
    // The expectation is computed at 48 kHz, so the rig must run at that rate.
    double worst = 0.0;
    for (double f : kFrequencies) {
        const double want = Expected(48000.0, f).magnitude(st);
        // Frequencies whose expected level is below -60 dB are skipped.
        if (want < 1e-3) continue;
        const double got = rig.gainAt(f, c);
        // The error limit of 0.01 dB allows the measured and expected gains to differ by a ratio
        // of about 1.00115.
        const double err = std::fabs(20.0 * std::log10(got / want));
        EXPECT_LT(err, 0.01) << "at " << f << " Hz: measured " << 20 * std::log10(got) << " dB, expected "
                             << 20 * std::log10(want) << " dB";
        worst = std::max(worst, err);
    }
    // The worst error is recorded per channel with three significant digits.
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", worst);
    ::testing::Test::RecordProperty("worst_error_dB_channel_" + std::to_string(c), text);
    return worst;
}

struct Case {
    const char* name;
    Setting s;
};

Setting Band(int band, double dB, double f, double q, int type = 1, bool shelf = false) {
    Setting s;
    s.band = band, s.dB = dB, s.f = f, s.q = q, s.type = type, s.shelf = shelf;
    return s;
}
// The cut corners are fixed at 300 Hz and 3000 Hz. Only the orders and Qs vary.
Setting Cut(int lowOrder, int highOrder, double lowQ = 0.707, double highQ = 0.707) {
    Setting s;
    s.lowOrder = lowOrder, s.highOrder = highOrder, s.lowF = 300.0, s.highF = 3000.0;
    s.lowQ = lowQ, s.highQ = highQ;
    return s;
}
Setting Out(double dB) {
    Setting s;
    s.outDB = dB;
    return s;
}

const Case kCases[] = {
    {"peak Type1 boost", Band(2, 9.0, 1000.0, 2.0, 0)},
    {"peak Type1 cut", Band(1, -12.0, 400.0, 3.0, 0)},
    {"peak Type2 boost", Band(3, 15.0, 2500.0, 1.5, 1)},
    {"peak Type2 cut", Band(2, -20.0, 1200.0, 4.0, 1)},
    {"peak Type3 boost", Band(1, 20.0, 300.0, 5.0, 2)},
    {"peak Type3 cut", Band(3, -7.0, 5000.0, 2.0, 2)},
    {"peak Type4 boost", Band(4, 12.0, 8000.0, 10.0, 3)},
    {"peak Type4 cut", Band(0, -15.0, 150.0, 8.0, 3)},
    {"peak near Nyquist", Band(4, 6.0, 20000.0, 1.0, 1)},
    {"low shelf boost", Band(0, 10.0, 200.0, 0.5, 1, true)},
    {"low shelf cut", Band(0, -20.0, 150.0, 0.707, 1, true)},
    {"high shelf boost", Band(4, 8.0, 6000.0, 0.4, 1, true)},
    {"high shelf cut", Band(4, -11.0, 4000.0, 0.707, 1, true)},
    {"cuts order 1", Cut(1, 1)},
    {"cuts order 2", Cut(2, 2, 1.2, 0.6)},
    {"cuts order 4", Cut(4, 4)},
    {"cuts order 8", Cut(8, 8, 1.8, 0.5)},
    {"low cut 8 alone", Cut(8, 0, 0.707)},
    {"output gain", Out(-7.5)},
    {"output gain boost", Out(13.0)},
};

class Response : public ::testing::TestWithParam<Case> {};

TEST_P(Response, StereoChannelsFollowTheDesign) {
    // Only set 0 is applied, and each stereo channel is checked against that one setting.
    EngineRig<StereoBuild> rig;
    Apply(rig, 0, GetParam().s);
    rig.settle();
    for (int c = 0; c < 2; ++c) WorstError(rig, c, GetParam().s);
}

TEST_P(Response, MonoFollowsTheDesign) {
    EngineRig<MonoBuild> rig;
    Apply(rig, 0, GetParam().s);
    rig.settle();
    WorstError(rig, 0, GetParam().s);
}

// Characters other than letters and digits become underscores, so "peak Type1 boost" is named
// peak_Type1_boost.
INSTANTIATE_TEST_SUITE_P(Sections, Response, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The dual build's two sets with different settings on their channels; the
// shared parameters (slopes, type, switches) are common to both.
TEST(DualResponse, LeftAndRightFollowTheirOwnSettings) {
    // Both sets keep the same orders and type because those values are shared; they differ only in
    // their per-set values.
    Setting left = Band(2, 9.0, 500.0, 2.0, 2), right = Band(2, -6.0, 3000.0, 1.0, 2);
    left.lowOrder = right.lowOrder = 4, left.lowF = 80.0, right.lowF = 200.0, right.lowQ = 1.4;
    left.highOrder = right.highOrder = 2, left.highF = 15000.0, right.highF = 6000.0;
    left.outDB = -3.0, right.outDB = 4.0;
    EngineRig<DualBuild> rig;
    Apply(rig, 0, left);
    Apply(rig, 1, right);
    rig.settle();
    WorstError(rig, 0, left);
    WorstError(rig, 1, right);
}

}  // namespace

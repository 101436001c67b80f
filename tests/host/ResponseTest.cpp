// response measures what a plug-in does to each frequency: for OrvelS against
// |H(e^jw)| of its design (a 12 dB/oct low cut and a Type2 peak, the bilinear
// map with the design rules for K and Q evaluated here), for the peer against
// what a bell filter must do (its gain at its centre, nothing far away).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/gui/Png.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

using cd = std::complex<double>;
constexpr double Pi = std::numbers::pi;

struct Table {
    std::string header;
    std::vector<std::vector<double>> rows;  // frequency, then one level per output
};

Table ReadCsv(const std::string& path) {
    std::ifstream f(path);
    Table t;
    std::getline(f, t.header);
    for (std::string line; std::getline(f, line);) {
        std::istringstream cells(line);
        std::vector<double> row;
        for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stod(cell));
        t.rows.push_back(row);
    }
    return t;
}

// The grid: at least 200 points rising logarithmically from 10 Hz to `top` (20 kHz,
// or just under half the rate), the same ratio between neighbours.
void ExpectGrid(const Table& t, double top) {
    ASSERT_GE(t.rows.size(), 200u);
    EXPECT_NEAR(t.rows.front()[0], 10.0, 0.001);
    EXPECT_LE(t.rows.back()[0], top);
    EXPECT_GT(t.rows.back()[0], 0.99 * top);
    const double ratio = std::pow(t.rows.back()[0] / t.rows.front()[0], 1.0 / double(t.rows.size() - 1));
    for (size_t i = 1; i < t.rows.size(); ++i) EXPECT_NEAR(t.rows[i][0] / t.rows[i - 1][0], ratio, 1e-3);
}

// OrvelS's mappings: gains -20 + 40 r dB, frequencies and band qualities
// min·(max/min)^r, cut qualities 0.5 + 1.5 r.
double Exp(double lo, double hi, float r) { return lo * std::pow(hi / lo, double(r)); }
double Gain(float r) { return std::pow(10.0, (40.0 * double(r) - 20.0) / 20.0); }

constexpr float kLowCutF = 0.3f, kLowCutQ = 0.4f, kGain3 = 0.725f, kFreq3 = 0.5f, kQ3 = 0.4f, kOut = 0.4375f;

double OrvelSMagnitude(double f, double fs) {
    const cd zi = std::exp(cd(0.0, -2.0 * Pi * f / fs));
    const cd t = (1.0 - zi) / (1.0 + zi);
    auto clamp = [&](double x) { return std::min(x, fs / 2.205); };
    // Low cut of order 2: one high-pass section, its Q scaled from the Butterworth 0.70711.
    const double cutK = 1.0 / std::tan(Pi * clamp(Exp(20.0, 1000.0, kLowCutF)) / fs);
    const double cutQ = 0.70711 * (0.5 + 1.5 * double(kLowCutQ)) / 0.707;
    const cd sc = cutK * t;
    const cd cut = sc * sc / (sc * sc + sc / cutQ + 1.0);
    // Type2 peak: band-pass on the band edges, G - 1 of it added to the signal.
    const double G = Gain(kGain3), fc = clamp(Exp(150.0, 6000.0, kFreq3)), Q = Exp(0.5, 20.0, kQ3);
    const double bw = fc / Q;
    const double fLo = (std::sqrt(bw * bw + 4.0 * fc * fc) + bw) / 2.0 - bw;
    const double W0 = 2.0 * fs * std::tan(Pi * fc / fs), WLo = 2.0 * fs * std::tan(Pi * fLo / fs);
    const cd sb = (2.0 * fs / W0) * t;
    const double bandQ = 1.0 / (W0 / WLo - WLo / W0);
    const cd peak = 1.0 + (G - 1.0) * (sb / bandQ) / (sb * sb + sb / bandQ + 1.0);
    return std::abs(cut * peak) * Gain(kOut);
}

std::string Norm(const char* name, float r) { return std::string(name) + "=norm:" + std::to_string(r); }

TEST(Response, OrvelSFollowsItsDesign) {
    TempDir dir;
    std::vector<std::string> args{"response",    Plugin("OrvelS"), "--out",
                                  dir / "s.csv", "--program",      "Full Reset"};
    for (const char* s : {"On1=off", "On2=off", "On3=on", "On4=off", "On5=off", "LowShelv=off",
                          "HighShelv=off", "LowSlope=12dB/Oct", "HighSlope=OFF", "EQType=Type2"})
        args.insert(args.end(), {"--set", s});
    for (const auto& [name, r] : {std::pair{"FLowCut", kLowCutF},
                                  {"QLowCut", kLowCutQ},
                                  {"Gain3", kGain3},
                                  {"Freq3", kFreq3},
                                  {"Q3", kQ3},
                                  {"GainOut", kOut}})
        args.insert(args.end(), {"--set", Norm(name, r)});
    const Outcome r = RunHost(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const Table t = ReadCsv(dir / "s.csv");
    EXPECT_EQ(t.header, "frequency_Hz,output1_dB,output2_dB");
    ExpectGrid(t, 20000.0);
    double worst = 0.0;
    for (const auto& row : t.rows) {
        ASSERT_EQ(row.size(), 3u);
        const double want = 20.0 * std::log10(OrvelSMagnitude(row[0], 48000.0));
        if (want < -60.0) continue;
        for (int c = 1; c <= 2; ++c) {
            EXPECT_NEAR(row[c], want, 0.05) << "at " << row[0] << " Hz, output " << c;
            worst = std::max(worst, std::fabs(row[c] - want));
        }
    }
    RecordProperty("worst_error_dB", std::to_string(worst));
}

TEST(Response, PeerBellAndPicture) {
    TempDir dir;
    const std::vector<std::string> bell{"--set", "ft_0=Bell", "--set", "g_0=+6dB", "--set", "f_0=1000Hz"};
    std::vector<std::string> csv{"response", PEER_PLUGIN, "--out", dir / "peer.csv", "--rate", "22050"};
    csv.insert(csv.end(), bell.begin(), bell.end());
    const Outcome r = RunHost(csv);
    ASSERT_EQ(r.code, 0) << r.err;
    const Table t = ReadCsv(dir / "peer.csv");
    ExpectGrid(t, 22050.0 / 2.0);
    size_t top = 0;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        ASSERT_EQ(t.rows[i].size(), 3u);
        EXPECT_NEAR(t.rows[i][1], t.rows[i][2], 1e-3) << "both channels carry the same bell";
        if (t.rows[i][1] > t.rows[top][1]) top = i;
    }
    EXPECT_NEAR(t.rows[top][1], 6.0, 0.1);
    EXPECT_NEAR(t.rows[top][0], 1000.0, 30.0);
    EXPECT_NEAR(t.rows.front()[1], 0.0, 0.1);

    std::vector<std::string> png{"response", PEER_PLUGIN, "--out", dir / "peer.png"};
    png.insert(png.end(), bell.begin(), bell.end());
    ASSERT_EQ(RunHost(png).code, 0);
    std::ifstream f(dir / "peer.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    const std::optional<gui::Bitmap> picture = gui::DecodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(picture.has_value());
    // The second output's curve is drawn last, in the editor's right-channel red, across the chart.
    int columns = 0;
    for (int x = 0; x < picture->Width(); ++x) {
        bool red = false;
        for (int y = 0; y < picture->Height(); ++y) {
            const gui::Color c = picture->Pixel(x, y);
            red = red || (gui::RedOf(c) > 120 && gui::RedOf(c) > gui::GreenOf(c) + 50 && gui::BlueOf(c) < 80);
        }
        columns += red;
    }
    EXPECT_GT(columns, picture->Width() * 3 / 4);
}

}  // namespace

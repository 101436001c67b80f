// What a render puts out where a listener notices first: the start of the file
// (after the pre-roll the plug-in's glides have settled) and full scale (samples
// clipped by an integer format are counted in a warning).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

double RmsDb(const Audio& a, int channel, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += double(a.at(i, channel)) * a.at(i, channel);
    return 10.0 * std::log10(sum / double(count));
}

// A 1 kHz sine through OrvelS's "Full Reset": the first 10 ms against 10 ms half a second later.
double StartDeficit(const std::vector<std::string>& extra) {
    TempDir dir;
    const int rate = 48000;
    Audio sine{2, rate, SF_FORMAT_WAV | SF_FORMAT_FLOAT, std::vector<float>(2 * 30000)};
    for (size_t i = 0; i < sine.frames(); ++i)
        sine.samples[2 * i] = sine.samples[2 * i + 1] =
            0.5f * float(std::sin(2.0 * std::numbers::pi * 1000.0 * double(i) / rate));
    WriteAudio(dir / "in.wav", sine);
    std::vector<std::string> args{"render",        Plugin("OrvelS"), dir / "in.wav",
                                  dir / "out.wav", "--program",      "Full Reset"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome r = RunHost(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const Audio out = ReadAudio(dir / "out.wav");
    return RmsDb(out, 0, 24000, 480) - RmsDb(out, 0, 0, 480);
}

TEST(RenderStart, FirstSamplesHaveTheSettledResponse) {
    EXPECT_LT(std::fabs(StartDeficit({})), 0.05);
    // Without the pre-roll the glides from zero are still audible: the check above can fail.
    EXPECT_GT(StartDeficit({"--no-preroll"}), 1.0);
}

// The probe: out L = g·L, out R = g·(R/2 + L/4), g = 10^((-12 + 24 r)/20); at +12 dB, g = 10^(12/20).
TEST(RenderClipping, IntegerOutputCountsClippedSamplesAndPeak) {
    TempDir dir;
    const Audio in = Noise(2, 8000, 4000, 21);
    WriteAudio(dir / "in.wav", in);
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav",
                               "--sample-format", "pcm16", "--set", "Gain=+12dB"});
    ASSERT_EQ(r.code, 0) << r.err;
    const float g = float(std::pow(10.0, 12.0 / 20.0));
    long long clipped = 0;
    float peak = 0.0f;
    for (size_t i = 0; i < in.frames(); ++i) {
        for (float v : {g * in.at(i, 0), g * (0.5f * in.at(i, 1) + 0.25f * in.at(i, 0))}) {
            clipped += std::fabs(v) > 1.0f;
            peak = std::max(peak, std::fabs(v));
        }
    }
    ASSERT_GT(clipped, 0);
    // "orvel-host: warning: OUT: N samples clipped at full scale (peak +X dBFS)"
    const size_t count = r.err.find(": ", r.err.find("out.wav")) + 2, peakAt = r.err.find("(peak ");
    ASSERT_NE(r.err.find("warning:"), std::string::npos) << r.err;
    ASSERT_NE(r.err.find(" samples clipped"), std::string::npos) << r.err;
    ASSERT_NE(peakAt, std::string::npos) << r.err;
    EXPECT_EQ(std::stoll(r.err.substr(count)), clipped) << r.err;
    EXPECT_NEAR(std::stod(r.err.substr(peakAt + 6)), 20.0 * std::log10(double(peak)), 0.006) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;

    const Outcome floating = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "f.wav",
                                      "--sample-format", "float", "--set", "Gain=+12dB"});
    EXPECT_EQ(floating.code, 0);
    EXPECT_EQ(floating.err, "") << "a float file holds every level";
}

}  // namespace

// A plug-in's latency (its record's initialDelay) is compensated: the output
// lines up with the input sample for sample and is as long, at any block size;
// --tail adds that much after it; info shows the latency. The probe delays by
// 100 frames and its first program passes the left input through unchanged.
#include <gtest/gtest.h>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

constexpr int kLatency = 100;

class Latency : public ::testing::TestWithParam<int> {};

TEST_P(Latency, OutputLinesUpWithTheInputAndIsAsLong) {
    TempDir dir;
    const Audio in = Noise(2, 8000, 1000, 7);
    WriteAudio(dir / "in.wav", in);
    const Outcome r = RunHost({"render", Probe("probe_latency"), dir / "in.wav", dir / "out.wav", "--block",
                               std::to_string(GetParam())});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("latency of 100 frames"), std::string::npos) << "reported: " << r.err;
    const Audio out = ReadAudio(dir / "out.wav");
    ASSERT_EQ(out.frames(), in.frames());
    for (size_t i = 0; i < in.frames(); ++i) ASSERT_EQ(out.at(i, 0), in.at(i, 0)) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Blocks, Latency, ::testing::Values(1, 64, 100, 512, 4096));

TEST(Tail, FollowsTheInput) {
    TempDir dir;
    const Audio in = Noise(2, 8000, 1000, 8);
    WriteAudio(dir / "in.wav", in);
    const Outcome r =
        RunHost({"render", Probe("probe_latency"), dir / "in.wav", dir / "out.wav", "--tail", "0.05"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Audio out = ReadAudio(dir / "out.wav");
    ASSERT_EQ(out.frames(), in.frames() + 400);  // 0.05 s at 8000 Hz
    for (size_t i = 0; i < in.frames(); ++i) ASSERT_EQ(out.at(i, 0), in.at(i, 0)) << "frame " << i;
    for (size_t i = in.frames(); i < out.frames(); ++i) ASSERT_EQ(out.at(i, 0), 0.0f) << "frame " << i;
}

TEST(Latency, InfoShowsIt) {
    const Outcome text = RunHost({"info", Probe("probe_latency")});
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("\nlatency:    " + std::to_string(kLatency) + " frames\n"), std::string::npos)
        << text.out;
    const Outcome json = RunHost({"info", Probe("probe_latency"), "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    EXPECT_NE(json.out.find("\"latency\": " + std::to_string(kLatency) + ","), std::string::npos) << json.out;
    const Outcome none = RunHost({"info", Probe("probe_replacing")});
    EXPECT_NE(none.out.find("\nlatency:    0 frames\n"), std::string::npos) << none.out;
}

}  // namespace

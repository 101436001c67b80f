// Ctrl-C (or a termination request) during a render: exit code 130 and no
// file left behind, neither OUT nor the temporary one.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

class Interrupt : public ::testing::TestWithParam<int> {};

TEST_P(Interrupt, LeavesNoPartialFile) {
    TempDir dir, io;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 8000, 4));
    // 20 ms per block of 64 frames: the render would take about 2.5 s.
    const pid_t pid = StartHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav",
                                 "--block", "64", "--set", "Sleep=norm:1", "--no-preroll"},
                                io.path);
    bool writing = false;
    for (int i = 0; i < 500 && !writing; ++i) {
        for (const std::string& e : dir.entries()) writing = writing || e.rfind(".out.wav.partial-", 0) == 0;
        if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(writing) << "the render never started writing";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, GetParam());
    EXPECT_EQ(WaitHost(pid), 130);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.wav"});
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupt, ::testing::Values(SIGINT, SIGTERM), [](const auto& info) {
    return info.param == SIGINT ? std::string("SIGINT") : std::string("SIGTERM");
});

}  // namespace

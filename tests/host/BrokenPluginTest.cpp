// Broken plug-in libraries: each fault is one line naming it and exit code 7,
// from every command, never a crash.
#include <gtest/gtest.h>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

// One broken probe library, the text its single error line must contain, and whether commands run
// without --set meet the fault too.
struct Case {
    const char* library;
    const char* message;  // part of the one line
    bool whenOpened;      // every command meets it; else those that read the plug-in's texts
};
// Makes gtest show a failing parameter by its library name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.library; }

const Case kCases[] = {
    {"broken_null_dispatcher", "dispatcher is NULL", true},
    {"broken_main_not_entry", "points at no effect record", true},
    {"broken_main_is_data", "main is not a function", true},
    {"broken_bogus_callback", "effect pointer (0x10)", true},
    {"broken_long_text", "600-byte text", false},
    {"broken_huge_counts", "1000000000 p", true},
    {"broken_huge_channels", "1000000000 inputs", true},
};

class Broken : public ::testing::TestWithParam<Case> {};

TEST_P(Broken, IsOneClearErrorFromEveryCommand) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 300, 1));
    const std::string plugin = Probe(GetParam().library);
    std::vector<std::vector<std::string>> commands = {
        {"info", plugin},
        {"render", plugin, dir / "in.wav", dir / "out.wav", "--set", "Gain=1"},
        {"response", plugin, "--out", dir / "out.csv", "--set", "Gain=1"},
        {"bench", plugin, "--seconds", "0.01", "--rounds", "1", "--set", "Gain=1"},
    };
    // A fault met on opening also fails render and response run without --set; for the others,
    // only the four commands above are checked, since their --set makes the host read the
    // plug-in's texts.
    if (GetParam().whenOpened) {
        commands.push_back({"render", plugin, dir / "in.wav", dir / "out.wav"});
        commands.push_back({"response", plugin, "--out", dir / "out.png"});
    }
    for (const auto& args : commands) {
        const Outcome r = RunHost(args);
        EXPECT_EQ(r.code, 7) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << args[0] << ": " << r.err;
        // The first newline must be the last character; an empty err would pass here, as both
        // sides are npos, but the message check above fails then.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // No command may leave out.wav, out.csv or out.png behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.wav"});
}

INSTANTIATE_TEST_SUITE_P(Faults, Broken, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace

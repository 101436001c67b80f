// render never destroys its input: an output that is the input however it is
// spelt (the same path, "..", a symbolic or a hard link) is refused and the input
// stays byte for byte as it was; "-" is refused rather than written as a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

struct SameFileCase {
    const char* label;
    std::function<std::vector<std::string>(const TempDir&)> tail;  // after "render PLUGIN"
};
void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.label; }

const SameFileCase kSameFile[] = {
    {"SamePath",
     [](const TempDir& d) {
         return std::vector<std::string>{d / "in.wav", d / "in.wav"};
     }},
    {"DotDot",
     [](const TempDir& d) {
         return std::vector<std::string>{d / "in.wav", d / "sub/../in.wav"};
     }},
    {"SymbolicLink",
     [](const TempDir& d) {
         return std::vector<std::string>{d / "in.wav", d / "soft.wav"};
     }},
    {"HardLink",
     [](const TempDir& d) {
         return std::vector<std::string>{d / "in.wav", d / "hard.wav"};
     }},
    {"OutDirHoldingTheInput",
     [](const TempDir& d) {
         return std::vector<std::string>{d / "other.wav", d / "in.wav", "--out-dir", d.path};
     }},
};

class SameFile : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(SameFile, IsRefusedAndTheInputStaysAsItWas) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    WriteAudio(dir / "other.wav", Noise(2, 8000, 300, 2));
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(dir / "in.wav", dir / "soft.wav");
    std::filesystem::create_hard_link(dir / "in.wav", dir / "hard.wav");
    const std::string before = FileBytes(dir / "in.wav");
    const std::string otherBefore = FileBytes(dir / "other.wav");
    const std::vector<std::string> entries = dir.entries();

    std::vector<std::string> args{"render", Plugin("OrvelS")};
    for (const std::string& a : GetParam().tail(dir)) args.push_back(a);
    const Outcome r = RunHost(args);
    EXPECT_EQ(r.code, 6) << r.err;
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(FileBytes(dir / "in.wav"), before);
    EXPECT_EQ(FileBytes(dir / "other.wav"), otherBefore) << "nothing is written when one output is refused";
    EXPECT_EQ(dir.entries(), entries);
}

INSTANTIATE_TEST_SUITE_P(Spellings, SameFile, ::testing::ValuesIn(kSameFile),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RenderOutput, DashIsRefusedAndNoFileNamedDashAppears) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    const Outcome r = RunHost({"render", Plugin("OrvelS"), "in.wav", "-"}, dir.path);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.wav"});
}

// Several inputs into a folder: each under its own name, each the processing of its input.
TEST(RenderOutput, OutDirTakesEachInputUnderItsName) {
    TempDir dir, outDir;
    const Audio a = Noise(2, 8000, 300, 1), b = Noise(1, 8000, 500, 2);
    WriteAudio(dir / "a.wav", a);
    WriteAudio(dir / "b.wav", b);
    const Outcome r =
        RunHost({"render", Probe("probe_replacing"), dir / "a.wav", dir / "b.wav", "--out-dir", outDir.path});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> names = outDir.entries();
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"a.wav", "b.wav"}));
    const Audio outA = ReadAudio(outDir / "a.wav"), outB = ReadAudio(outDir / "b.wav");
    ASSERT_EQ(outA.frames(), 300u);
    ASSERT_EQ(outB.frames(), 500u);
    // Its first program, "Unity", passes the left input through.
    EXPECT_FLOAT_EQ(outA.at(123, 0), a.at(123, 0));
    EXPECT_FLOAT_EQ(outB.at(321, 0), b.at(321, 0));
}

}  // namespace

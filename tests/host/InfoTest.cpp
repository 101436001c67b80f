// info prints what the plug-in itself answers: checked against the record read
// here through the loader, and against the published facts of the three builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/host/HostRun.h"
#include "tests/hostlevel/PluginFixture.h"

using namespace hosttest;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// Every parameter (with its normalised value to four places) and program as the
// plug-in answers them directly, in order, after selecting `program` when given.
void ExpectListsMatch(const std::string& path, const std::string& output, int program = -1) {
    vst2host::PluginLibrary lib;
    ASSERT_TRUE(lib.load(path)) << lib.error();
    vst2host::HostState state;
    vst2::AEffect* e = vst2host::CreateInstance(lib.entry(), state);
    ASSERT_NE(e, nullptr);
    vst2host::Dispatch(e, vst2::effOpen);
    if (program >= 0) vst2host::Dispatch(e, vst2::effSetProgram, 0, program);
    const std::vector<std::string> lines = Lines(output);
    EXPECT_NE(output.find("\nparameters: " + std::to_string(e->numParams)), std::string::npos);
    EXPECT_TRUE(HasLine(lines, "programs:   " + std::to_string(e->numPrograms)));
    auto text = [&](int32_t opcode, int32_t index) {
        char buf[512] = {};
        vst2host::Dispatch(e, opcode, index, 0, buf);
        return std::string(buf);
    };
    size_t at = 0;
    for (int32_t i = 0; i < e->numParams; ++i) {
        // The parameter's line: index, name, normalised value, then its display text and label.
        char value[32];
        std::snprintf(value, sizeof value, "%.4f", double(e->getParameter(e, i)));
        std::istringstream expected(std::to_string(i) + " " + text(vst2::effGetParamName, i) + " " + value +
                                    " " + text(vst2::effGetParamDisplay, i) + " " +
                                    text(vst2::effGetParamLabel, i));
        std::string want, wantWords;
        while (expected >> want) wantWords += want + " ";
        bool found = false;
        for (; at < lines.size() && !found; ++at) {
            std::istringstream got(lines[at]);
            std::string word, words;
            while (got >> word) words += word + " ";
            found = words == wantWords;
        }
        EXPECT_TRUE(found) << "no line for parameter " << i << ": " << wantWords;
    }
    for (int32_t i = 0; i < e->numPrograms; ++i) {
        char name[512] = {};
        vst2host::Dispatch(e, vst2::effGetProgramNameIndexed, i, 0, name);
        const std::string n = name;
        if (std::any_of(n.begin(), n.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
            continue;  // shown in UTF-8, checked where the name is known
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "  %3d  ", i);
        EXPECT_TRUE(HasLine(lines, prefix + n)) << "program " << i;
    }
    vst2host::Dispatch(e, vst2::effClose);
}

struct Facts {
    orveltest::BuildInfo build;
    const char* fourChars;
};
const Facts kFacts[] = {
    {orveltest::kBuilds[0], "t132"}, {orveltest::kBuilds[1], "1x36"}, {orveltest::kBuilds[2], "3875"}};

class InfoOfBuild : public ::testing::TestWithParam<Facts> {};

TEST_P(InfoOfBuild, ShowsTheBuildsRecordParametersAndPrograms) {
    const Facts& f = GetParam();
    const Outcome r = RunHost({"info", Plugin(f.build.name)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    EXPECT_TRUE(HasLine(lines, "effect:     Orvel"));
    EXPECT_TRUE(HasLine(lines, "vendor:     Tolvern Audio"));
    EXPECT_TRUE(HasLine(
        lines, "unique id:  '" + std::string(f.fourChars) + "' (" + std::to_string(f.build.uniqueId) + ")"));
    EXPECT_TRUE(HasLine(
        lines, "in / out:   " + std::to_string(f.build.channels) + " / " + std::to_string(f.build.channels)));
    EXPECT_NE(r.out.find("\nparameters: " + std::to_string(f.build.params)), std::string::npos);
    EXPECT_TRUE(HasLine(lines, "programs:   " + std::to_string(f.build.programs)));
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", f.build.flags);
    EXPECT_NE(r.out.find("flags:      " + std::string(flags) + " ("), std::string::npos);
    // Program 4 is named in Windows-1252 with an acute accent; info shows it in UTF-8.
    EXPECT_TRUE(HasLine(lines, "    4  Old\u00B4n analog"));
    ExpectListsMatch(Plugin(f.build.name), r.out);
}

INSTANTIATE_TEST_SUITE_P(Builds, InfoOfBuild, ::testing::ValuesIn(kFacts),
                         [](const auto& info) { return std::string(info.param.build.name); });

TEST(Info, ShowsThePeerPlugin) {
    const Outcome r = RunHost({"info", PEER_PLUGIN});
    ASSERT_EQ(r.code, 0) << r.err;
    PeerAllocationsIgnored ignored;
    ExpectListsMatch(PEER_PLUGIN, r.out);
    // Its parameters carry their units as labels: info shows them beside the display.
    EXPECT_NE(r.out.find("dB"), std::string::npos);
}

TEST(Info, FindsTheVstPluginMainEntryAndNamesFlags) {
    const Outcome r = RunHost({"info", Probe("probe_accumulating")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(HasLine(Lines(r.out), "effect:     Probe"));
    EXPECT_TRUE(HasLine(Lines(r.out), "unique id:  'Prob' (1349676898)"));
    EXPECT_TRUE(HasLine(Lines(r.out), "flags:      0x0 ()"));
    ExpectListsMatch(Probe("probe_accumulating"), r.out);
}

}  // namespace

namespace {

// A program's values: program 3 of OrvelS differs from program 0 in its gains.
TEST(Info, ProgramOptionListsThatProgramsValues) {
    const Outcome r = RunHost({"info", Plugin("OrvelS"), "--program", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    ExpectListsMatch(Plugin("OrvelS"), r.out, 3);
}

// JSON: the same facts, each parameter with its index, name, value, display and label.
TEST(Info, JsonCarriesEveryParameterAndProgram) {
    const Outcome r = RunHost({"info", Plugin("OrvelS"), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_NE(r.out.find("\"uniqueId\": 829961014"), std::string::npos);
    EXPECT_NE(r.out.find("\"name\": \"Old\u00B4n analog\""), std::string::npos);
    EXPECT_NE(r.out.find("{\"index\": 31, \"name\": "), std::string::npos);
    size_t presets = 0;
    for (size_t at = 0; (at = r.out.find("\"name\": \"Your Preset Here\"}", at)) != std::string::npos; ++at)
        ++presets;
    EXPECT_EQ(presets, 30u) << "programs 10..39";
    EXPECT_NE(r.out.find("\"name\": \"On3\", \"value\": 0, \"display\": \"\", \"label\": \"\""),
              std::string::npos);
}

// A plug-in path is a file path: a bare name is the file in the current folder and
// never a library the loader would find on its search path.
TEST(Info, BareNameIsTheFileInTheCurrentFolder) {
    const Outcome here = RunHost({"info", "OrvelS.so"}, PluginDir());
    ASSERT_EQ(here.code, 0) << here.err;
    EXPECT_TRUE(HasLine(Lines(here.out), "effect:     Orvel"));
    TempDir elsewhere;
    const Outcome system = RunHost({"info", "libm.so.6"}, elsewhere.path);
    EXPECT_EQ(system.code, 4);
    EXPECT_EQ(system.err, "orvel-host: libm.so.6: no such file\n");
}

}  // namespace

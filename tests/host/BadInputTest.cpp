// Each kind of bad input: a one-line message naming the problem, its exit code,
// and nothing written: no OUT, no temporary file, an existing OUT untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

// One bad invocation: args builds the command line inside the test's folder, code is the exit
// status expected, and message is a part of the single error line.
struct Case {
    const char* label;
    std::function<std::vector<std::string>(const TempDir&)> args;
    int code;
    const char* message;  // part of the one line
};
// Lets gtest print a case by its label instead of dumping the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// Builds render PLUGIN IN OUT, with IN taken from the folder (in.wav unless given) and OUT always
// out.wav there; options follow the two files.
std::vector<std::string> Render(const TempDir& d, const std::string& plugin,
                                std::vector<std::string> extra = {}, const std::string& in = "in.wav") {
    std::vector<std::string> args{"render", plugin, d / in, d / "out.wav"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<std::string> RenderS(const TempDir& d, std::vector<std::string> extra) {
    return Render(d, Plugin("OrvelS"), std::move(extra));
}

const Case kCases[] = {
    // The command line.
    {"NoCommand", [](const TempDir&) { return std::vector<std::string>{}; }, 2, "no command given"},
    {"UnknownCommand", [](const TempDir&) { return std::vector<std::string>{"play"}; }, 2,
     "unknown command \"play\""},
    {"MissingArguments",
     [](const TempDir& d) {
         // OUT is left off, so render gets only the plug-in and IN.
         return std::vector<std::string>{"render", Plugin("OrvelS"), d / "in.wav"};
     },
     2, "render: missing arguments"},
    {"ExtraArgument",
     [](const TempDir& d) {
         // info takes one argument after the plug-in; the path is one too many.
         return std::vector<std::string>{"info", Plugin("OrvelS"), d / "x"};
     },
     2, "unexpected argument"},
    {"UnknownOption",
     [](const TempDir& d) {
         return RenderS(d, {"--frobnicate", "1"});
     },
     2, "unknown option --frobnicate"},
    {"OptionWithoutValue", [](const TempDir& d) { return RenderS(d, {"--block"}); }, 2,
     "--block: needs a value"},
    {"UnknownOptionLast", [](const TempDir& d) { return RenderS(d, {"--json"}); }, 2,
     "render: unknown option --json"},
    {"OutputExtensionUnknown",
     [](const TempDir& d) {
         // An OUT whose extension names no format libsndfile writes; the message goes on to list
         // the ones it does.
         return std::vector<std::string>{"render", Plugin("OrvelS"), d / "in.wav", d / "x.xyz"};
     },
     2, "x.xyz: libsndfile writes no format with the extension .xyz (it writes aiff,"},
    {"BlockZero",
     [](const TempDir& d) {
         // 0 is refused as a block size.
         return RenderS(d, {"--block", "0"});
     },
     2, "--block 0: expected a whole number"},
    {"BlockNotANumber", [](const TempDir& d) { return RenderS(d, {"--block=12x"}); }, 2, "--block 12x"},
    {"BlockHuge",
     [](const TempDir& d) {
         // 99999999999 does not fit in 32 bits; the message only has to quote the value.
         return RenderS(d, {"--block", "99999999999"});
     },
     2, "--block 99999999999"},
    {"SetWithoutValue",
     [](const TempDir& d) {
         return RenderS(d, {"--set", "Gain1"});
     },
     2, "expected NAME=VALUE"},
    {"BenchSecondsAbsurd",
     [](const TempDir&) {
         // bench rejects a NaN duration and, in the next case, a negative sample rate.
         return std::vector<std::string>{"bench", Plugin("OrvelS"), "--seconds", "nan"};
     },
     2, "--seconds nan"},
    {"BenchRateAbsurd",
     [](const TempDir&) {
         return std::vector<std::string>{"bench", Plugin("OrvelS"), "--rate", "-44100"};
     },
     2, "--rate -44100"},
    {"UnknownSampleFormat",
     [](const TempDir& d) {
         return RenderS(d, {"--sample-format", "pcm12"});
     },
     2, "--sample-format pcm12"},
    {"UnknownContainer",
     [](const TempDir& d) {
         return RenderS(d, {"--format", "mp9"});
     },
     2, "--format mp9"},
    // The input file.
    {"MissingInput", [](const TempDir& d) { return Render(d, Plugin("OrvelS"), {}, "missing.wav"); }, 3,
     "missing.wav: no such file"},
    {"InputIsAFolder", [](const TempDir& d) { return Render(d, Plugin("OrvelS"), {}, "folder"); }, 3,
     "folder: is a folder"},
    {"InputNotAudio", [](const TempDir& d) { return Render(d, Plugin("OrvelS"), {}, "notes.wav"); }, 3,
     "notes.wav: not an audio file libsndfile reads"},
    // The plug-in.
    {"PluginMissing", [](const TempDir& d) { return Render(d, d / "nothing.so"); }, 4,
     "nothing.so: no such file"},
    {"PluginNotALibrary", [](const TempDir& d) { return Render(d, d / "notes.wav"); }, 4,
     "notes.wav: not a plug-in library"},
    {"PluginIsAFolder", [](const TempDir& d) { return Render(d, d / "folder"); }, 4,
     "folder: is a folder, not a plug-in library"},
    {"LibraryWithoutEntry", [](const TempDir& d) { return Render(d, Probe("probe_noentry")); }, 4,
     "is not a VST 2 plug-in (no VSTPluginMain or main)"},
    {"EntryReturnsNull", [](const TempDir& d) { return Render(d, Probe("probe_null")); }, 4,
     "the plug-in's entry returned no effect"},
    {"InfoEntryReturnsNull",
     [](const TempDir&) {
         // info as well as render reports an entry that returns null.
         return std::vector<std::string>{"info", Probe("probe_null")};
     },
     4, "returned no effect"},
    // Channels.
    {"MoreChannelsThanInputs", [](const TempDir& d) { return Render(d, Plugin("OrvelS"), {}, "quad.wav"); },
     2, "the file has 4 channels and the plug-in 2 inputs: choose the channels with --channels"},
    {"StereoFileMonoPlugin", [](const TempDir& d) { return Render(d, Plugin("OrvelM")); }, 2,
     "the file has 2 channels and the plug-in 1 input: choose"},
    {"ChannelOutsideFile",
     [](const TempDir& d) {
         // Channels are numbered from 1, so 5 is outside the 1..4 of quad.wav.
         return Render(d, Plugin("OrvelS"), {"--channels", "1,5"}, "quad.wav");
     },
     2, "\"5\" is not a channel of the file (1..4)"},
    {"ChannelCountWrong",
     [](const TempDir& d) {
         // Three channels fit neither one channel for all inputs nor one per input of a two-input
         // plug-in.
         return Render(d, Plugin("OrvelS"), {"--channels", "1,2,3"}, "quad.wav");
     },
     2, "give one channel, or one for each input"},
    // Programs and parameters.
    {"UnknownParameter",
     [](const TempDir& d) {
         // From here on the exit code is 5: the command line parses but names a program or value
         // the plug-in lacks.
         return RenderS(d, {"--set", "Gain9=0.5"});
     },
     5, "unknown parameter \"Gain9\""},
    {"ParameterOfOneChannel",
     [](const TempDir& d) {
         // This plug-in has per-side parameters, so the message lists Gain3L and Gain3R as the
         // names to use.
         return Render(d, Plugin("Orvel"), {"--set", "Gain3=+1dB"});
     },
     5, "unknown parameter \"Gain3\" (the plug-in has Gain3L, Gain3R)"},
    {"ProgramNameOfSeveral",
     [](const TempDir& d) {
         // The name is shared by programs 10..39, so only an index can pick one.
         return RenderS(d, {"--program", "Your Preset Here"});
     },
     5,
     "is the name of programs 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, "
     "29, "
     "30, 31, 32, 33, 34, 35, 36, 37, 38, 39: give the index"},
    {"UnknownProgram",
     [](const TempDir& d) {
         return RenderS(d, {"--program", "Disco"});
     },
     5, "unknown program \"Disco\""},
    {"ProgramIndexTooLarge",
     [](const TempDir& d) {
         // 40 is one past the last index of programs 0..39.
         return RenderS(d, {"--program", "40"});
     },
     5, "program 40 does not exist (the plug-in has programs 0..39)"},
    {"ValueAboveRange",
     [](const TempDir& d) {
         return RenderS(d, {"--set", "Freq5=30000Hz"});
     },
     5, "Freq5=30000Hz: outside the range of Freq5"},
    {"ValueBelowRange",
     [](const TempDir& d) {
         return RenderS(d, {"--set", "Gain2=-21dB"});
     },
     5, "Gain2=-21dB: outside the range of Gain2"},
    {"UnitMismatch",
     [](const TempDir& d) {
         // A value in dB for a parameter shown in Hz: the unit, not the number, is wrong.
         return RenderS(d, {"--set", "Freq2=250dB"});
     },
     5, "Freq2=250dB: the unit does not match"},
    {"NormalisedAboveOne",
     [](const TempDir& d) {
         return RenderS(d, {"--set", "Gain1=norm:1.5"});
     },
     5, "a normalised value is written norm:0..1"},
    {"BareNumberWhereTheDisplayHasAUnit",
     [](const TempDir& d) {
         // The message offers both spellings: the value with its unit and the norm: form.
         return RenderS(d, {"--set", "Gain3=1"});
     },
     5,
     "Gain3=1: a number without a unit, but Gain3 shows values in dB (Gain3=1dB); a normalised value is "
     "written norm:0..1"},
    {"DecimalComma",
     [](const TempDir& d) {
         // The message repeats the value with a point in place of the comma.
         return RenderS(d, {"--set", "Gain3=4,5dB"});
     },
     5, "a decimal comma: write the number with a point (Gain3=4.5dB)"},
    {"BetweenSteps",
     [](const TempDir& d) {
         // 18dB/Oct lies between the 12 and 24 steps, and the message lists every step by index
         // and text.
         return RenderS(d, {"--set", "LowSlope=18dB/Oct"});
     },
     5,
     "LowSlope=18dB/Oct: not one of the steps of LowSlope (by text or index: 0 \"OFF\", 1 \"6dB/Oct\", "
     "2 \"12dB/Oct\", 3 \"24dB/Oct\", 4 \"48dB/Oct\")"},
    {"SwitchWithANumber",
     [](const TempDir& d) {
         // On3 is a switch: numbers are refused, and only on or off set it.
         return RenderS(d, {"--set", "On3=1"});
     },
     5, "On3 shows no value: set it with on or off"},
    {"QOutsideItsRange",
     [](const TempDir& d) {
         return RenderS(d, {"--set", "Q3=0.3"});
     },
     5, "Q3=0.3: outside the range of Q3"},
    {"NotANumberValue",
     [](const TempDir& d) {
         // nan is treated as text that no shown value matches, not as a number out of range.
         return RenderS(d, {"--set", "Gain1=nan"});
     },
     5, "Gain1=nan: not among the values Gain1 shows"},
    {"StepNotShown",
     [](const TempDir& d) {
         // The listed order runs from Type4 at index 0 down to Type1 at 3, as the plug-in names
         // its steps.
         return RenderS(d, {"--set", "EQType=Type9"});
     },
     5, "EQType=Type9: not among the steps of EQType (0 \"Type4\", 1 \"Type3\", 2 \"Type2\", 3 \"Type1\")"},
    {"BenchAutomateUnknown",
     [](const TempDir&) {
         return std::vector<std::string>{"bench", Plugin("OrvelS"), "--automate", "Wobble"};
     },
     5, "--automate Wobble: no plug-in has that parameter"},
    {"BenchSetNowhere",
     [](const TempDir&) {
         // bench with two plug-ins reports a parameter or program that neither of them has.
         return std::vector<std::string>{"bench", Plugin("OrvelS"), Probe("probe_replacing"), "--set",
                                         "ft_0=Bell"};
     },
     5, "--set ft_0: no plug-in has that parameter"},
    {"BenchProgramNowhere",
     [](const TempDir&) {
         return std::vector<std::string>{"bench", Plugin("OrvelS"), Probe("probe_replacing"), "--program",
                                         "Disco"};
     },
     5, "--program Disco: no plug-in has that program"},
    // The output.
    {"OutputFolderMissing",
     [](const TempDir& d) {
         // Exit code 6 is for OUT: here its folder does not exist, and the message names the
         // missing part.
         return std::vector<std::string>{"render", Plugin("OrvelS"), d / "in.wav", d / "no/such/out.wav"};
     },
     6, "no/such"},
    {"OutputIsAFolder",
     [](const TempDir& d) {
         return std::vector<std::string>{"render", Plugin("OrvelS"), d / "in.wav", d / "folder"};
     },
     6, "is a folder"},
};

class BadInput : public ::testing::TestWithParam<Case> {};

TEST_P(BadInput, OneLineMessageExitCodeAndNoOutput) {
    const Case& c = GetParam();
    TempDir dir;
    // Each run gets its own folder with a stereo in.wav and a four-channel quad.wav, both 400
    // frames at 8000 Hz from different seeds.
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    WriteAudio(dir / "quad.wav", Noise(4, 8000, 400, 2));
    // One text file serves both as input that is not audio and as a plug-in that is not a library.
    std::ofstream(dir / "notes.wav") << "not audio\n";
    std::filesystem::create_directory(dir / "folder");
    // The listing before the run; an equal listing afterwards means no OUT and no temporary file
    // was left.
    const std::vector<std::string> before = dir.entries();

    const Outcome r = RunHost(c.args(dir));
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    // rfind from position 0 matches only at the start, so the line must begin with the program's
    // prefix.
    EXPECT_EQ(r.err.rfind("orvel-host: ", 0), 0u) << r.err;
    // The first newline must be the last character: exactly one line, ending in a newline; without
    // any newline, find gives npos and the check fails.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(dir.entries(), before) << "a file was left behind";
}

// Names each instance by its label, so failures name the case, as PrintTo does for its value.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// OUT already holds bytes when a render fails on a parameter with code 5; the file must keep them.
TEST(BadInputOutput, ExistingOutputStaysUntouched) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    std::ofstream(dir / "out.wav") << "precious";
    const Outcome r =
        RunHost({"render", Plugin("OrvelS"), dir / "in.wav", dir / "out.wav", "--set", "Freq2=250dB"});
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(FileBytes(dir / "out.wav"), "precious");
}

TEST(Help, EveryCommandIsDescribed) {
    const Outcome all = RunHost({"--help"});
    EXPECT_EQ(all.code, 0);
    // Every command and option must appear somewhere in the general help.
    for (const char* word :
         {"info PLUGIN", "render PLUGIN IN OUT", "--out-dir", "--no-preroll", "bench PLUGIN",
          "response PLUGIN", "--program", "--set", "--json", "norm:", "--block", "--channels", "--seconds",
          "--rate", "--automate", "--version", "Exit codes"})
        EXPECT_NE(all.out.find(word), std::string::npos) << word;
    const Outcome render = RunHost({"render", "--help"});
    EXPECT_EQ(render.code, 0);
    EXPECT_NE(render.out.find("--sample-format"), std::string::npos);
    // Help for render lists its own options: --sample-format appears, while --automate, used with
    // bench, does not.
    EXPECT_EQ(render.out.find("--automate"), std::string::npos);
    const Outcome version = RunHost({"--version"});
    EXPECT_EQ(version.code, 0);
    // The version line starts with the program name and mentions the libsndfile it uses.
    EXPECT_EQ(version.out.rfind("orvel-host ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("libsndfile"), std::string::npos) << version.out;
}

}  // namespace

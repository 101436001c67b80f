// render writes what the plug-in makes of the input: the same input processed
// here directly through the loader (same program, parameters and block size,
// after half a second of silence in whole blocks) gives the same samples; the probe plug-in's known
// arithmetic shows the channel wiring.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "host/PluginLibrary.h"
#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

// Mirrors the host's command-line options so that Direct reproduces the same run: each Equality
// case pairs a Setup with the args that should mean the same thing.
struct Setup {
    int program = -1;                            // -1: none
    std::vector<std::pair<int32_t, float>> set;  // parameter index, normalised value
    int block = 512;
    bool preroll = true;  // half a second of silence, in whole blocks, before the input
};

// The plug-in's processing of `inputs` (one vector per plug-in input), driven here directly.
std::vector<std::vector<float>> Direct(const std::string& path, const Setup& s, int rate,
                                       const std::vector<std::vector<float>>& inputs) {
    // Steps run in a fixed order: open, sample rate, block size, program, parameter values, then
    // activate. Values are set after the program, the order the host's ProgramThenSet wiring case
    // relies on. A library that fails to load, or an entry that yields no instance, throws rather
    // than returning empty output.
    vst2host::PluginLibrary lib;
    if (!lib.load(path)) throw std::runtime_error(lib.error());
    vst2host::HostState state;
    vst2::AEffect* e = vst2host::CreateInstance(lib.entry(), state);
    if (e == nullptr) throw std::runtime_error("no instance");
    using vst2host::Dispatch;
    Dispatch(e, vst2::effOpen);
    Dispatch(e, vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    Dispatch(e, vst2::effSetBlockSize, 0, s.block);
    if (s.program >= 0) Dispatch(e, vst2::effSetProgram, 0, s.program);
    for (const auto& [index, value] : s.set) e->setParameter(e, index, value);
    Dispatch(e, vst2::effMainsChanged, 0, 1);
    // The frame count comes from the first input, so inputs must be non-empty and all of the same
    // length.
    const size_t frames = inputs[0].size();
    // One zeroed buffer per plug-in output, whatever the number of inputs; the output count of the
    // rendered file is checked against this.
    std::vector<std::vector<float>> out(static_cast<size_t>(e->numOutputs), std::vector<float>(frames));
    if (s.preroll) {
        // Rounds half a second up to whole blocks: at 44100 Hz and block 512, (22050 + 511) / 512
        // = 44 blocks, 22528 frames; at block 1000 it is 23 blocks.
        const int blocks = (rate / 2 + s.block - 1) / s.block;
        std::vector<std::vector<float>> silence(inputs.size(),
                                                std::vector<float>(static_cast<size_t>(s.block)));
        std::vector<std::vector<float>> discarded(out.size(),
                                                  std::vector<float>(static_cast<size_t>(s.block)));
        std::vector<float*> in, o;
        for (auto& c : silence) in.push_back(c.data());
        for (auto& c : discarded) o.push_back(c.data());
        // The pre-roll's output goes into discarded and is never returned; only the plug-in's
        // internal state moves on.
        for (int b = 0; b < blocks; ++b) e->processReplacing(e, in.data(), o.data(), s.block);
    }
    // Whole blocks, with a shorter last one: 3001 frames at block 64 are 46 blocks of 64 and one
    // of 57.
    for (size_t at = 0; at < frames; at += static_cast<size_t>(s.block)) {
        const auto n = static_cast<int32_t>(std::min(frames - at, static_cast<size_t>(s.block)));
        std::vector<float*> in, o;
        // processReplacing takes non-const pointers, so the read-only input is cast; each pointer
        // is offset to the block's start.
        for (const auto& c : inputs) in.push_back(const_cast<float*>(c.data()) + at);
        // Outputs are written in place at the same offset, so out holds the whole result with no
        // copying afterwards.
        for (auto& c : out) o.push_back(c.data() + at);
        e->processReplacing(e, in.data(), o.data(), n);
    }
    Dispatch(e, vst2::effMainsChanged, 0, 0);
    Dispatch(e, vst2::effClose);
    return out;
}

// De-interleaves one channel of a file; c must be below the file's channel count.
std::vector<float> Channel(const Audio& a, int c) {
    std::vector<float> v(a.frames());
    for (size_t i = 0; i < v.size(); ++i) v[i] = a.at(i, c);
    return v;
}

// A case of the equality test. feed has one entry per plug-in input, so a mono file with feed {0,
// 0} feeds both inputs. args go to the host and setup to Direct: the pair {2, 0.8f} is what
// "Gain3=norm:0.8" is expected to resolve to.
struct Equality {
    const char* label;
    std::string plugin;
    int fileChannels;
    std::vector<int> feed;  // file channel for each plug-in input
    std::vector<std::string> args;
    Setup setup;
    size_t frames;
};
void PrintTo(const Equality& c, std::ostream* os) { *os << c.label; }

// Largest per-sample difference still counted as equal.
constexpr float kDitherAllowance = 1e-6f;

class RenderEquality : public ::testing::TestWithParam<Equality> {};

TEST_P(RenderEquality, OutputIsTheProcessingOfTheInput) {
    const Equality& c = GetParam();
    TempDir dir;
    const Audio input = Noise(c.fileChannels, 44100, c.frames, 7);
    WriteAudio(dir / "in.wav", input);
    std::vector<std::string> args{"render", c.plugin, dir / "in.wav", dir / "out.wav"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = RunHost(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // A render off a terminal prints nothing to stderr: no progress bar and no warnings.
    EXPECT_EQ(r.err, "") << "quiet when not on a terminal";

    // The guard exists only when the case's plug-in is the peer, and lives until the end of the
    // test body, covering the Direct run.
    std::optional<PeerAllocationsIgnored> ignored;
    if (c.plugin == PEER_PLUGIN) ignored.emplace();
    std::vector<std::vector<float>> inputs;
    for (int ch : c.feed) inputs.push_back(Channel(input, ch));
    const auto expected = Direct(c.plugin, c.setup, 44100, inputs);
    const Audio out = ReadAudio(dir / "out.wav");
    // The file's channel count is the plug-in's output count, not the input file's.
    ASSERT_EQ(out.channels, static_cast<int>(expected.size()));
    ASSERT_EQ(out.frames(), c.frames);
    EXPECT_EQ(out.rate, 44100);
    for (int ch = 0; ch < out.channels; ++ch) {
        const std::vector<float> got = Channel(out, ch);
        // Each Orvel instance seeds its dither noise (at most 3e-8 at the input) from the
        // clock, so two instances agree only up to that noise, amplified by the settings.
        size_t differing = 0;
        // Counts every differing sample instead of stopping at the first, so the failure message
        // shows how widespread the difference is.
        for (size_t i = 0; i < got.size(); ++i)
            differing += std::fabs(got[i] - expected[static_cast<size_t>(ch)][i]) > kDitherAllowance;
        EXPECT_EQ(differing, 0u) << "channel " << ch;
    }
}

// Both spellings of the program name, with U+00B4 and with a plain apostrophe in different case,
// are expected to select program 4. "--channels 4,2" is one-based and feeds file channels 3 and 1.
const Equality kEquality[] = {
    {"OrvelS_ProgramByNameAndSet",
     Plugin("OrvelS"),
     2,
     {0, 1},
     {"--program", "Final Fatness and Air", "--set", "Gain3=norm:0.8"},
     {1, {{2, 0.8f}}, 512},
     10000},
    {"OrvelM_ProgramIndexOddBlock",
     Plugin("OrvelM"),
     1,
     {0},
     {"--program", "6", "--block", "64"},
     {6, {}, 64},
     3001},
    {"Orvel_RightChannelSet",
     Plugin("Orvel"),
     2,
     {0, 1},
     {"--program", "2", "--set", "Gain1R=norm:0.9", "--block", "100"},
     {2, {{20, 0.9f}}, 100},
     4410},
    {"OrvelS_ProgramNameInUtf8",
     Plugin("OrvelS"),
     2,
     {0, 1},
     {"--program", "Old\u00B4n analog"},
     {4, {}, 512},
     2000},
    {"OrvelS_ProgramNameWithPlainApostrophe",
     Plugin("OrvelS"),
     2,
     {0, 1},
     {"--program", "old'n Analog"},
     {4, {}, 512},
     2000},
    {"OrvelS_NoPreroll", Plugin("OrvelS"), 2, {0, 1}, {"--no-preroll"}, {-1, {}, 512, false}, 3000},
    {"OrvelS_MonoFileFeedsBothInputs",
     Plugin("OrvelS"),
     1,
     {0, 0},
     {"--block", "1000"},
     {-1, {}, 1000},
     2500},
    {"Peer_Stereo",
     PEER_PLUGIN,
     2,
     {0, 1},
     {"--set", "ft_0=norm:0.3", "--set", "g_0=norm:0.8", "--block", "256"},
     {-1, {{13, 0.3f}, {19, 0.8f}}, 256},
     6000},
    {"Peer_ChannelsChosen", PEER_PLUGIN, 4, {3, 1}, {"--channels", "4,2"}, {-1, {}, 512}, 3000},
};

INSTANTIATE_TEST_SUITE_P(Plugins, RenderEquality, ::testing::ValuesIn(kEquality),
                         [](const auto& info) { return std::string(info.param.label); });

// The probe: out L = g·L, out R = g·(R/2 + L/4) with g = 10^((-12 + 24 r)/20).
struct Wiring {
    const char* label;
    const char* probe;
    int fileChannels;
    int left, right;  // file channels that should reach the probe's inputs
    std::vector<std::string> args;
    // The normalised value r gives g = 10^((-12 + 24 r)/20). With r = 0.5, g = 1; with r = 0.75, g
    // is 10^(6/20), which is why "Gain=+6dB" pairs with 0.75; with r = 0, g is -12 dB.
    float gain;  // normalised
};
void PrintTo(const Wiring& c, std::ostream* os) { *os << c.label; }

class RenderWiring : public ::testing::TestWithParam<Wiring> {};

TEST_P(RenderWiring, FeedsTheChosenChannels) {
    const Wiring& c = GetParam();
    TempDir dir;
    const Audio input = Noise(c.fileChannels, 8000, 1000, 11);
    WriteAudio(dir / "in.wav", input);
    // Block 96 does not divide 1000 frames: ten blocks of 96 and one of 40, so a short final block
    // is exercised in every case.
    std::vector<std::string> args{"render", Probe(c.probe), dir / "in.wav", dir / "out.wav", "--block", "96"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = RunHost(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const Audio out = ReadAudio(dir / "out.wav");
    ASSERT_EQ(out.channels, 2);
    ASSERT_EQ(out.frames(), 1000u);
    const auto g = static_cast<float>(std::pow(10.0, (-12.0 + 24.0 * static_cast<double>(c.gain)) / 20.0));
    for (size_t i = 0; i < out.frames(); ++i) {
        const float l = input.at(i, c.left), rr = input.at(i, c.right);
        ASSERT_FLOAT_EQ(out.at(i, 0), g * l) << "frame " << i;
        // Exact float comparison works because the probe's arithmetic is repeated here step by
        // step.
        ASSERT_FLOAT_EQ(out.at(i, 1), g * (0.5f * rr + 0.25f * l)) << "frame " << i;
    }
}

// ProgramByIndex expects program 1 to leave the gain at 0, that is -12 dB. ProgramThenSet expects
// the later --set to win over the program's own value.
const Wiring kWiring[] = {
    {"Stereo", "probe_replacing", 2, 0, 1, {}, 0.5f},
    {"AccumulatingIntoClearedOutputs", "probe_accumulating", 2, 0, 1, {"--set", "Gain=+6dB"}, 0.75f},
    {"MonoFeedsBoth", "probe_replacing", 1, 0, 0, {}, 0.5f},
    {"ChosenPair", "probe_replacing", 4, 2, 0, {"--channels", "3,1"}, 0.5f},
    {"OneChosenForBoth", "probe_replacing", 2, 1, 1, {"--channels", "2"}, 0.5f},
    {"ProgramThenSet",
     "probe_accumulating",
     2,
     0,
     1,
     {"--program", "Quiet", "--set", "Gain=norm:0.25"},
     0.25f},
    {"ProgramByIndex", "probe_replacing", 2, 0, 1, {"--program", "1"}, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Probe, RenderWiring, ::testing::ValuesIn(kWiring),
                         [](const auto& info) { return std::string(info.param.label); });

// OUT keeps IN's container and sample format unless its extension or an option says otherwise.
struct Format {
    // in is the input's libsndfile format and expected the output's, compared on container and
    // sample type only.
    const char* label;
    int in;
    const char* out;
    std::vector<std::string> args;
    int expected;
    bool lossy = false;  // encoder delay and padding: the length read back differs
};
void PrintTo(const Format& c, std::ostream* os) { *os << c.label; }

class RenderFormat : public ::testing::TestWithParam<Format> {};

TEST_P(RenderFormat, WritesTheExpectedFormat) {
    const Format& c = GetParam();
    TempDir dir;
    // The input is named in.snd, so its format is given by its content and no extension suggests
    // it.
    WriteAudio(dir / "in.snd", Noise(2, 48000, 700, 3, c.in));
    std::vector<std::string> args{"render", Probe("probe_replacing"), dir / "in.snd", dir / c.out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = RunHost(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const Audio out = ReadAudio(dir / c.out);
    EXPECT_EQ(out.format & (SF_FORMAT_TYPEMASK | SF_FORMAT_SUBMASK), c.expected);
    EXPECT_EQ(out.rate, 48000);
    // A lossy encoder adds delay and padding, so only lossless cases check that the length is
    // still 700.
    if (!c.lossy) {
        EXPECT_EQ(out.frames(), 700u);
    }
}

// ExtensionChoosesFlac expects a float input to come out as 24-bit FLAC. Cases without an
// extension or option keep both the container and the sample format of the input.
const Format kFormats[] = {
    {"WavFloatKept", SF_FORMAT_WAV | SF_FORMAT_FLOAT, "out.wav", {}, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    {"Wav16Kept", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "out.wav", {}, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"FlacKeptWithoutExtension",
     SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
     "out",
     {},
     SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {"AiffKept", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, "out.aiff", {}, SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
    {"OggVorbisKept", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "out.ogg", {}, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"ExtensionChoosesFlac",
     SF_FORMAT_WAV | SF_FORMAT_FLOAT,
     "out.flac",
     {},
     SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {"OpusByExtension",
     SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
     "out.opus",
     {},
     SF_FORMAT_OGG | SF_FORMAT_OPUS,
     true},
    {"Mp3ByExtension",
     SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
     "out.mp3",
     {},
     SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
     true},
    {"FormatOption",
     SF_FORMAT_WAV | SF_FORMAT_PCM_16,
     "out.data",
     {"--format", "aiff"},
     SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
    {"SampleFormatOption",
     SF_FORMAT_WAV | SF_FORMAT_FLOAT,
     "out.wav",
     {"--sample-format", "pcm24"},
     SF_FORMAT_WAV | SF_FORMAT_PCM_24},
};

// Each case is named by its label, so a failing format shows up by name.
INSTANTIATE_TEST_SUITE_P(Formats, RenderFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.label); });

// Replacing an existing file is the normal end of a render.
TEST(Render, ReplacesAnExistingOutputAndLeavesNoOtherFile) {
    // The old output is mono and 50 frames long; after the render it must have the new length, and
    // no temporary file may remain beside it.
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 500, 5));
    WriteAudio(dir / "out.wav", Noise(1, 8000, 50, 6));
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadAudio(dir / "out.wav").frames(), 500u);
    std::vector<std::string> entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"in.wav", "out.wav"}));
}

}  // namespace

// Inputs render refuses: a file shorter than its header says (unless asked to
// take it), and sample rates outside the range every command runs plug-ins at.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

// Appends v little-endian, as WAV wants: 44100 gives the bytes 0x44, 0xAC, 0, 0.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
    for (int i = 0; i < 2; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16-bit PCM WAV whose header announces `announced` frames and that holds `held`.
void WriteWav(const std::string& path, uint32_t rate, uint16_t channels, uint32_t announced, uint32_t held) {
    // Bytes per frame: two channels of 16 bits give 4.
    const uint32_t align = 2u * channels;
    std::string s = "RIFF";
    // The RIFF size counts everything after its own 8 bytes: "WAVE" (4), the fmt chunk (8 + 16)
    // and the data chunk header (8) make 36, plus the announced data.
    Put32(s, 36 + announced * align);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * align);
    Put16(s, static_cast<uint16_t>(align));
    Put16(s, 16);
    s += "data";
    Put32(s, announced * align);
    // Only `held` frames follow, so when announced > held the file ends before its data chunk
    // does.
    s += std::string(static_cast<size_t>(held) * align, '\x10');
    std::ofstream(path, std::ios::binary) << s;
}

TEST(InputCheck, CutShortFileIsRefusedNamingBothLengths) {
    TempDir dir;
    // 30 s at 44100 Hz announces 1323000 frames, while only 2500 are held.
    const uint32_t announced = 30 * 44100, held = 2500;
    WriteWav(dir / "in.wav", 44100, 2, announced, held);
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find(std::to_string(announced)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::to_string(held)), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    // The refused run leaves no out.wav.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.wav"});

    // With --accept-short the render succeeds, warns, and writes just the held frames.
    const Outcome taken =
        RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav", "--accept-short"});
    EXPECT_EQ(taken.code, 0) << taken.err;
    EXPECT_NE(taken.err.find("cut short"), std::string::npos) << "a warning says so: " << taken.err;
    EXPECT_EQ(ReadAudio(dir / "out.wav").frames(), held);
}

TEST(InputCheck, WholeFileIsTakenQuietly) {
    TempDir dir;
    WriteWav(dir / "in.wav", 44100, 2, 2500, 2500);
    // Announced and held lengths agree, so there is no warning and err stays empty.
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadAudio(dir / "out.wav").frames(), 2500u);
}

// Rates outside 8000..768000 Hz: render refuses the file as response and bench refuse the option.
TEST(InputCheck, RatesOutsideTheRangeAreRefusedByEveryCommand) {
    TempDir dir;
    // 7999 and 768001 sit one step outside each end of the range.
    for (const uint32_t rate : {1u, 999u, 7999u, 768001u, 2100000000u}) {
        WriteWav(dir / "in.wav", rate, 2, 100, 100);
        const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
        EXPECT_EQ(r.code, 3) << rate << ": " << r.err;
        EXPECT_NE(r.err.find("8000 to 768000"), std::string::npos) << r.err;
        const std::string option = std::to_string(rate);
        // response and bench take the rate as an option and refuse it with exit code 2, while
        // render refuses the file with 3.
        EXPECT_EQ(
            RunHost({"response", Probe("probe_replacing"), "--out", dir / "r.csv", "--rate", option}).code,
            2);
        EXPECT_EQ(RunHost({"bench", Probe("probe_replacing"), "--rate", option}).code, 2);
    }
    // None of the refused runs wrote out.wav or r.csv; in.wav is rewritten each round.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.wav"});
    // Both ends of the range are accepted.
    for (const uint32_t rate : {8000u, 768000u}) {
        WriteWav(dir / "in.wav", rate, 2, 100, 100);
        const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
        EXPECT_EQ(r.code, 0) << rate << ": " << r.err;
    }
}

}  // namespace

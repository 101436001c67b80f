// What render and response do to an output that exists: a regular file is
// replaced whole (keeping its permissions, a link staying a link), anything
// else (a device, a FIFO) is written into and never replaced; a write-protected
// file and, with --no-clobber, any file are refused. Temporary names fit
// wherever the output's name fits; a killed run's partial file is removed by
// the next run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <future>

#include "AudioFiles.h"
#include "HostRun.h"

using namespace hosttest;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Everything a reader gets from a FIFO until its writer closes it.
std::future<std::string> ReadFifo(const std::string& path) {
    return std::async(std::launch::async, [path] { return FileBytes(path); });
}

TEST(OutputKinds, DevNullIsWrittenIntoAndStaysTheDevice) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    const mode_t before = ModeOf("/dev/null");
    ASSERT_TRUE(S_ISCHR(before));
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", "/dev/null"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ModeOf("/dev/null"), before);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"in.wav"});
}

TEST(OutputKinds, FifoGetsTheWholeOutputAndStaysAFifo) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    std::future<std::string> got = ReadFifo(dir / "pipe.csv");
    const Outcome r = RunHost({"response", Probe("probe_replacing"), "--out", dir / "pipe.csv"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string text = got.get();
    EXPECT_EQ(text.compare(0, 13, "frequency_Hz,"), 0) << text.substr(0, 40);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 257) << "a header and 256 frequencies";
    EXPECT_TRUE(S_ISFIFO(ModeOf(dir / "pipe.csv")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"pipe.csv"});
}

TEST(OutputKinds, WriteProtectedFileIsRefusedAndKept) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file, as cp does";
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    { std::ofstream(dir / "out.wav") << "mine"; }
    chmod((dir / "out.wav").c_str(), 0444);
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
    EXPECT_EQ(r.code, 6) << r.err;
    EXPECT_NE(r.err.find("write-protected"), std::string::npos) << r.err;
    EXPECT_EQ(FileBytes(dir / "out.wav"), "mine");
    EXPECT_EQ(ModeOf(dir / "out.wav") & 07777, 0444u);
}

TEST(OutputKinds, NoClobberRefusesAnyExistingOutput) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    { std::ofstream(dir / "out.wav") << "mine"; }
    { std::ofstream(dir / "out.csv") << "mine"; }
    const Outcome render =
        RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav", "--no-clobber"});
    EXPECT_EQ(render.code, 6) << render.err;
    EXPECT_NE(render.err.find("--no-clobber"), std::string::npos) << render.err;
    const Outcome response =
        RunHost({"response", Probe("probe_replacing"), "--out", dir / "out.csv", "--no-clobber"});
    EXPECT_EQ(response.code, 6) << response.err;
    EXPECT_EQ(FileBytes(dir / "out.wav"), "mine");
    EXPECT_EQ(FileBytes(dir / "out.csv"), "mine");
    const Outcome fresh =
        RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "new.wav", "--no-clobber"});
    EXPECT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_EQ(ReadAudio(dir / "new.wav").frames(), 400u);
}

TEST(OutputKinds, ReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    { std::ofstream(dir / "real.wav") << "old"; }
    chmod((dir / "real.wav").c_str(), 0640);
    std::filesystem::create_symlink("real.wav", dir / "link.wav");
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "link.wav"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(S_ISLNK(ModeOf(dir / "link.wav")));
    EXPECT_EQ(ModeOf(dir / "real.wav") & 07777, 0640u);
    EXPECT_EQ(ReadAudio(dir / "real.wav").frames(), 400u);
}

// A name as long as the folder takes: the temporary name must fit too.
TEST(OutputNames, LongestNameIsWritten) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    const long most = pathconf(dir.path.c_str(), _PC_NAME_MAX);
    ASSERT_GT(most, 20);
    const std::string name = std::string(static_cast<size_t>(most) - 4, 'n') + ".wav";
    for (const char* command : {"render", "response"}) {
        const std::string out =
            std::string(command) == "render" ? name : name.substr(0, name.size() - 4) + ".csv";
        const Outcome r = std::string(command) == "render"
                              ? RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / out})
                              : RunHost({"response", Probe("probe_replacing"), "--out", dir / out});
        EXPECT_EQ(r.code, 0) << command << ": " << r.err;
    }
    std::vector<std::string> names = dir.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"in.wav", name.substr(0, name.size() - 4) + ".csv", name}));
}

// Partial files of the same output whose writer is gone are removed, with a
// note; one whose writer still holds it, and another output's, stay.
TEST(OutputNames, StalePartialOfTheSameOutputIsRemoved) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    for (const char* name :
         {".out.wav.partial-aB3dE9", ".out.wav.partial-live01", ".other.wav.partial-xY7zQ1"})
        std::ofstream(dir / name) << "partial";
    const int live = open((dir / ".out.wav.partial-live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
    close(live);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("removed " + dir / ".out.wav.partial-aB3dE9"), std::string::npos) << r.err;
    std::vector<std::string> names = dir.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".other.wav.partial-xY7zQ1", ".out.wav.partial-live01",
                                               "in.wav", "out.wav"}));
}

}  // namespace

// What render and response do to an output that exists: a regular file is
// replaced whole (keeping its permissions, a link staying a link), anything
// else (a device, a FIFO) is written into and never replaced; a write-protected
// file and, with --no-clobber, any file are refused. Temporary names fit
// wherever the output's name fits; a killed run's partial file is removed by
// the next run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A FIFO's read end, opened before the writer comes (so that neither waits),
// and what has arrived in it: the outputs here are smaller than a pipe holds.
int OpenFifo(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK); }
std::string Drain(int fd) {
    std::string bytes;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
    close(fd);
    return bytes;
}

// A device that discards what it gets: as root a private one (the same device as
// /dev/null, so that the machine's own is never at stake), else /dev/null.
std::string NullDevice(const TempDir& dir) {
    if (geteuid() == 0 && mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return dir / "null";
    return "/dev/null";
}

TEST(OutputKinds, NullDeviceIsWrittenIntoAndStaysTheDevice) {
    TempDir dir;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 400, 1));
    const std::string null = NullDevice(dir);
    const mode_t before = ModeOf(null);
    ASSERT_TRUE(S_ISCHR(before));
    // response names its format by the extension: a link with one leads to the device.
    std::filesystem::create_symlink(null, dir / "null.png");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"render", Probe("probe_replacing"), dir / "in.wav", null},
          std::vector<std::string>{"response", Probe("probe_replacing"), "--out", dir / "null.png"}}) {
        const Outcome r = RunHost(args);
        EXPECT_EQ(r.code, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(ModeOf(null), before) << args[0];
    }
    EXPECT_TRUE(S_ISLNK(ModeOf(dir / "null.png")));
}

TEST(OutputKinds, FifoGetsTheWholeOutputAndStaysAFifo) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    const int reader = OpenFifo(dir / "pipe.csv");
    ASSERT_GE(reader, 0);
    const Outcome r = RunHost({"response", Probe("probe_replacing"), "--out", dir / "pipe.csv"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string text = Drain(reader);
    EXPECT_EQ(text.compare(0, 13, "frequency_Hz,"), 0) << text.substr(0, 40);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 257) << "a header and 256 frequencies";
    EXPECT_TRUE(S_ISFIFO(ModeOf(dir / "pipe.csv")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"pipe.csv"});
}

// Audio into a FIFO: a container written in one go arrives whole; one that must
// go back to its header is refused, saying which would do.
TEST(OutputKinds, FifoTakesAudioInAStreamableContainer) {
    TempDir dir;
    const Audio in = Noise(2, 8000, 400, 1);
    WriteAudio(dir / "in.wav", in);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    int reader = OpenFifo(dir / "pipe");
    const Outcome r =
        RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "pipe", "--format", "au"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::ofstream(dir / "copy.au", std::ios::binary) << Drain(reader);
    EXPECT_EQ(ReadAudio(dir / "copy.au").frames(), in.frames());

    reader = OpenFifo(dir / "pipe");
    const Outcome wav =
        RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "pipe", "--format", "wav"});
    Drain(reader);
    EXPECT_EQ(wav.code, 6) << wav.err;
    EXPECT_NE(wav.err.find("--format au"), std::string::npos) << wav.err;
    EXPECT_TRUE(S_ISFIFO(ModeOf(dir / "pipe")));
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

// A run killed outright leaves its partial file; the next run to the same
// output removes it and says so. A partial that a live writer holds locked,
// and another output's, stay.
TEST(OutputNames, PartialOfAKilledRunIsRemovedByTheNext) {
    TempDir dir, io;
    WriteAudio(dir / "in.wav", Noise(2, 8000, 8000, 4));
    // 20 ms per block of 64 frames: the render would take about 2.5 s.
    const pid_t pid = StartHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav",
                                 "--block", "64", "--set", "Sleep=norm:1", "--no-preroll"},
                                io.path);
    std::string partial;
    for (int i = 0; i < 500 && partial.empty(); ++i) {
        for (const std::string& e : dir.entries())
            if (e.rfind(".out.wav.partial-", 0) == 0) partial = e;
        if (partial.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(partial.empty()) << "the render never started writing";
    kill(pid, SIGKILL);
    EXPECT_EQ(WaitHost(pid), 128 + SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(dir / partial));

    for (const char* name : {".out.wav.partial-live01", ".other.wav.partial-xY7zQ1"})
        std::ofstream(dir / name) << "partial";
    const int live = open((dir / ".out.wav.partial-live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    const Outcome r = RunHost({"render", Probe("probe_replacing"), dir / "in.wav", dir / "out.wav"});
    close(live);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("removed " + dir / partial), std::string::npos) << r.err;
    std::vector<std::string> names = dir.entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".other.wav.partial-xY7zQ1", ".out.wav.partial-live01",
                                               "in.wav", "out.wav"}));
}

}  // namespace

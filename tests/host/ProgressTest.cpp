// The progress bar: shown only for work of more than about two seconds, and its line.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>

#include "host/Progress.h"
#include "tests/host/AudioFiles.h"
#include "tests/host/HostRun.h"

using vst2host::Progress;

namespace {

TEST(Progress, ShownOnlyForWorkOfMoreThanAboutTwoSeconds) {
    struct Case {
        double elapsed, fraction;
        bool shown;
    };
    const Case cases[] = {
        {0.1, 0.01, false},  // too early to judge, however slow it looks
        {0.3, 0.5, false},   // about 0.6 s in all
        {0.3, 0.1, true},    // about 3 s in all
        {1.0, 0.6, false},   // about 1.7 s in all
        {1.0, 0.4, true},    // 2.5 s in all
        {2.0, 0.99, true},   // already two seconds
        {0.5, 0.0, false},   // nothing done yet: no estimate
    };
    for (const Case& c : cases)
        EXPECT_EQ(Progress::WorthShowing(c.elapsed, c.fraction), c.shown)
            << c.elapsed << " s for " << c.fraction;
}

TEST(Progress, LineShowsFractionAndTimeLeftWithinItsWidth) {
    const std::string half = Progress::Line("render", 0.5, 3.0, 60);
    EXPECT_LE(half.size(), 60u);
    EXPECT_EQ(half.rfind("render [", 0), 0u);
    EXPECT_NE(half.find(" 50%"), std::string::npos);
    EXPECT_NE(half.find("3 s left"), std::string::npos);
    const auto filled = std::count(half.begin(), half.end(), '#');
    const auto empty = std::count(half.begin(), half.end(), '.');
    EXPECT_LE(std::abs(filled - empty), 1);

    const std::string done = Progress::Line("render", 1.0, 4.0, 60);
    EXPECT_EQ(std::count(done.begin(), done.end(), '.'), 0);
    EXPECT_NE(done.find("100%"), std::string::npos);
    // Nonsense in, a sane line out.
    EXPECT_NE(Progress::Line("render", -1.0, 1.0, 60).find("  0%"), std::string::npos);
    EXPECT_LE(Progress::Line("render", 0.5, 1.0, 10).size(), 10u);
}

TEST(Progress, QuietWhenNotATerminal) {
    FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        Progress p(sink, false, "render");
        for (int i = 1; i <= 100; ++i) p.update(i / 100.0);
    }
    EXPECT_EQ(std::ftell(sink), 0L);
    std::fclose(sink);
}

// A render on a terminal: error output goes to a pseudo-terminal, read here.
std::string RenderOnTerminal(const std::string& sleep) {
    hosttest::TempDir dir;
    hosttest::WriteAudio(dir / "in.wav", hosttest::Noise(2, 8000, 8000, 9));
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pseudo-terminal";
    const pid_t pid =
        hosttest::StartHost({"render", hosttest::Probe("probe_replacing"), dir / "in.wav", dir / "out.wav",
                             "--block", "64", "--set", "Sleep=norm:" + sleep, "--no-preroll"},
                            dir.path, slave);
    close(slave);
    std::string seen;
    char buf[256];
    for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) seen.append(buf, static_cast<size_t>(n));
    close(master);
    EXPECT_EQ(hosttest::WaitHost(pid), 0) << seen;
    return seen;
}

TEST(ProgressOnTerminal, DrawnForLongWorkAndClearedAtTheEnd) {
    // 125 blocks of 20 ms: about 2.5 s.
    const std::string seen = RenderOnTerminal("1");
    EXPECT_NE(seen.find("render ["), std::string::npos) << seen;
    EXPECT_NE(seen.find('%'), std::string::npos) << seen;
    EXPECT_EQ(seen.substr(seen.size() - 4), "\r\033[K") << "the bar's line is cleared at the end";
}

TEST(ProgressOnTerminal, NoneForShortWork) { EXPECT_EQ(RenderOnTerminal("0"), ""); }

}  // namespace

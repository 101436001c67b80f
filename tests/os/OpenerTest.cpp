// The opener: started directly with an argument vector, never waited for, no zombie left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/Opener.h"

namespace {

namespace fs = std::filesystem;

// Polls for a file for up to ten seconds (a bound for a broken build, not a timing).
bool AppearsSoon(const fs::path& file) {
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(file)) return true;
        usleep(10000);
    }
    return false;
}

// True when this process has no child at all, running or zombie; reaps nothing.
bool NoChildren() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

std::vector<std::string> ReadArguments(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

// A folder with a recording opener: it writes its argument vector (NUL-separated),
// then waits for the test's "release" file before it ends.
class OpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/orvel-opener-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        script = folder / "recording-opener";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "cd '" << folder.string() << "' || exit 1\n"
                              << "printf '%s\\0' \"$0\" \"$@\" > args.part && mv args.part args\n"
                              << "i=0\n"
                              << "while [ ! -e release ]; do\n"
                              << "  i=$((i + 1)); [ $i -gt 400 ] && { : > gave-up; exit 1; }\n"
                              << "  sleep 0.05\n"
                              << "done\n"
                              << ": > done\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Lets the opener finish and waits for it.
    void release() {
        std::ofstream(folder / "release");
        EXPECT_TRUE(AppearsSoon(folder / "done"));
    }

    fs::path folder;
    fs::path script;
};

TEST_F(OpenerTest, StartsTheOpenerWithTheExactArgumentsAndReturnsAtOnce) {
    const std::string targets[] = {
        "https://www.example.com/orvel?a=1&b=2#top",
        "/usr/share/doc/orvel/the manual's \"1.12\" $(touch bad); `touch bad` | > bad.pdf",
        "-n",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        fs::remove(folder / "args");
        fs::remove(folder / "done");
        fs::remove(folder / "release");
        ASSERT_TRUE(os::Opener(script.string()).open(target.c_str()));
        // The opener is not this process's child and the intermediate is gone.
        EXPECT_TRUE(NoChildren());
        ASSERT_TRUE(AppearsSoon(folder / "args"));
        EXPECT_EQ(ReadArguments(folder / "args"), (std::vector<std::string>{script.string(), target}));
        // Still waiting for its release: open did not wait for it.
        EXPECT_FALSE(fs::exists(folder / "done"));
        EXPECT_FALSE(fs::exists(folder / "gave-up"));
        release();
        EXPECT_TRUE(NoChildren());
    }
    EXPECT_FALSE(fs::exists(folder / "bad")) << "no shell may interpret the target";
}

TEST_F(OpenerTest, FindsAProgramNamedWithoutAFolderOnPath) {
    const char* saved = std::getenv("PATH");
    const std::string oldPath = saved ? saved : "";
    setenv("PATH", ("/nonexistent:" + folder.string() + ":" + oldPath).c_str(), 1);
    const bool started = os::Opener("recording-opener").open("manual.pdf");
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    ASSERT_TRUE(AppearsSoon(folder / "args"));
    EXPECT_EQ(ReadArguments(folder / "args"), (std::vector<std::string>{script.string(), "manual.pdf"}));
    release();
}

TEST_F(OpenerTest, AnswersFalseWhenNothingCanBeStarted) {
    const fs::path notProgram = folder / "not-a-program";
    std::ofstream(notProgram) << "\x7f"
                                 "ELF garbage\n";
    fs::permissions(notProgram, fs::perms::owner_all);
    const fs::path notExecutable = folder / "not-executable";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);

    struct Case {
        std::string program;
        const char* target;
    };
    const Case cases[] = {
        {(folder / "missing").string(), "x"}, {"orvel-no-such-opener", "x"}, {notExecutable.string(), "x"},
        {notProgram.string(), "x"},           {script.string(), nullptr},    {script.string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_FALSE(os::Opener(c.program).open(c.target));
        EXPECT_TRUE(NoChildren());
    }
    EXPECT_FALSE(fs::exists(folder / "args"));
}

}  // namespace

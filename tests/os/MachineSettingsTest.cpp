// Reading the machine-wide settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/os/MachineSettings.h"

namespace {

constexpr const char* Key = "\\Software\\Tolvern Audio\\Orvel";

class SettingsFile {
public:
    explicit SettingsFile(const std::string& contents) {
        char name[] = "/tmp/orvel-settings-XXXXXX";
        const int fd = mkstemp(name);
        path = name;
        if (fd >= 0) {
            EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
            close(fd);
        }
    }
    ~SettingsFile() { std::remove(path.c_str()); }
    std::string path;
};

struct Case {
    const char* what;
    std::string contents;
    bool keyFound;
    std::string value;
};

TEST(MachineSettings, ReadsTheManualValue) {
    const std::string section = "[Software\\Tolvern Audio\\Orvel]\n";
    const std::string longest(255, 'p');
    const Case cases[] = {
        {"present", section + "Manual=/usr/share/doc/orvel/manual.html\n", true,
         "/usr/share/doc/orvel/manual.html"},
        {"spaces, comments, other values",
         "# installed\n\n" + section + "; the book\n Other = x\n  Manual =  /m a n.pdf  \n", true,
         "/m a n.pdf"},
        {"names without regard to case, key with its backslash",
         "[\\SOFTWARE\\tolvern audio\\orvel]\nMANUAL=/x.pdf\n", true, "/x.pdf"},
        {"quotes keep the inner text", section + "Manual=\"  /q.pdf \"\n", true, "  /q.pdf "},
        {"CR LF line ends, no end at the last line", section + "A=1\r\nManual=/crlf.pdf\r\n", true,
         "/crlf.pdf"},
        {"last line without line end", section + "Manual=/end.pdf", true, "/end.pdf"},
        {"empty value", section + "Manual=\n", true, ""},
        {"missing value", section + "Manuals=/no.pdf\nManual\n", true, ""},
        {"missing key", "[Software\\Tolvern Audio\\Other]\nManual=/other.pdf\n", false, ""},
        {"value outside the key", "Manual=/top.pdf\n[Software\\Tolvern Audio]\nManual=/up.pdf\n", false, ""},
        {"key repeated further down",
         section + "A=1\n[Other]\nManual=/o.pdf\n" + section + "Manual=/second.pdf\n", true, "/second.pdf"},
        {"first of two entries", section + "Manual=/one.pdf\nManual=/two.pdf\n", true, "/one.pdf"},
        {"255 characters fit the 256-character buffer", section + "Manual=" + longest + "\n", true, longest},
        {"256 characters do not", section + "Manual=" + longest + "q\n", true, ""},
        {"an overlong line is passed over whole",
         section + "Junk=" + std::string(os::MachineSettings::LineLimit + 10, 'j') +
             "Manual=/hidden\nManual=/after.pdf\n",
         true, "/after.pdf"},
        {"empty file", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile file(c.contents);
        std::array<char, 256> value;
        value.fill('#');
        EXPECT_EQ(os::MachineSettings(file.path).readString(Key, "Manual", value), c.keyFound);
        EXPECT_EQ(std::string(value.data()), c.value);
    }
}

TEST(MachineSettings, MissingOrUnreadableFileGivesNothing) {
    for (const char* path : {"/nonexistent/orvel.conf", "/tmp"}) {
        SCOPED_TRACE(path);
        std::array<char, 16> value;
        value.fill('#');
        EXPECT_FALSE(os::MachineSettings(path).readString(Key, "Manual", value));
        EXPECT_EQ(value[0], 0);
    }
}

TEST(MachineSettings, TinyBuffers) {
    SettingsFile file("[Software\\Tolvern Audio\\Orvel]\nManual=ab\n");
    std::array<char, 3> fits;
    EXPECT_TRUE(os::MachineSettings(file.path).readString(Key, "Manual", fits));
    EXPECT_STREQ(fits.data(), "ab");
    std::array<char, 2> tooSmall{'#', '#'};
    EXPECT_TRUE(os::MachineSettings(file.path).readString(Key, "Manual", tooSmall));
    EXPECT_EQ(tooSmall[0], 0);
    EXPECT_TRUE(os::MachineSettings(file.path).readString(Key, "Manual", std::span<char>()));
}

}  // namespace

namespace {

// The user's file first: its value wins, the machine's file answers what it lacks.
TEST(MachineSettings, UserFileBeforeMachineFile) {
    SettingsFile user("[Software\\Tolvern Audio\\Orvel]\nManual=/home/u/manual.html\n");
    SettingsFile machine("[Software\\Tolvern Audio\\Orvel]\nManual=/usr/manual.html\nOther=m\n");
    std::array<char, 64> value;
    EXPECT_TRUE(os::MachineSettings(user.path, machine.path).readString(Key, "Manual", value));
    EXPECT_STREQ(value.data(), "/home/u/manual.html");
    EXPECT_TRUE(os::MachineSettings(user.path, machine.path).readString(Key, "Other", value));
    EXPECT_STREQ(value.data(), "m");
    EXPECT_TRUE(
        os::MachineSettings("/nonexistent/orvel.conf", machine.path).readString(Key, "Manual", value));
    EXPECT_STREQ(value.data(), "/usr/manual.html");
}

// The user's file is found through XDG_CONFIG_HOME.
TEST(MachineSettings, DefaultReadsTheUsersConfigHome) {
    char folder[] = "/tmp/orvel-config-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = std::string(folder) + "/tolvern-audio";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string file = dir + "/orvel.conf";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[Software\\Tolvern Audio\\Orvel]\nManual=/from/the/user\n", f);
    std::fclose(f);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::array<char, 64> value;
    EXPECT_TRUE(os::MachineSettings().readString(Key, "Manual", value));
    EXPECT_STREQ(value.data(), "/from/the/user");
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::remove(file.c_str());
    rmdir(dir.c_str());
    rmdir(folder);
}

}  // namespace

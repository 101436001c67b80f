// Reading the machine-wide settings file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/os/MachineSettings.h"
#include "tests/os/Watchdog.h"

namespace {

// The key begins with a backslash, yet it matches section headers written with or without one, as
// the cases below show.
constexpr const char* Key = "\\Software\\Tolvern Audio\\Orvel";

class SettingsFile {
public:
    // Writes contents to a fresh temporary file named by path, which the destructor removes.
    explicit SettingsFile(const std::string& contents) {
        char name[] = "/tmp/orvel-settings-XXXXXX";
        const int fd = mkstemp(name);
        path = name;
        if (fd >= 0) {
            // Every byte must be written, or the case would test a shorter file than it claims.
            EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
            close(fd);
        }
    }
    ~SettingsFile() { std::remove(path.c_str()); }
    std::string path;
};

// text followed by comment lines up to size bytes.
std::string Padded(std::string text, std::size_t size) {
    // Each filler line is '#', up to 98 'x' and a newline, so at most 100 bytes. The final resize
    // cuts the text to exactly size bytes, possibly in the middle of the last comment.
    while (text.size() < size) {
        text += '#';
        text.append(std::min<std::size_t>(98, size - text.size()), 'x');
        text += '\n';
    }
    text.resize(size);
    return text;
}

// keyFound is what readString returns; value is the text expected in the buffer afterwards.
struct Case {
    const char* what;
    std::string contents;
    bool keyFound;
    std::string value;
};

TEST(MachineSettings, ReadsTheManualValue) {
    const std::string section = "[Software\\Tolvern Audio\\Orvel]\n";
    // 255 characters plus the terminating null fill the 256-byte buffer exactly.
    const std::string longest(255, 'p');
    // The cases show the matching rules. A key found but with the value missing or too long still
    // returns true with an empty value. A parent section such as [Software\Tolvern Audio] does not
    // match. A value hidden inside an overlong line is not taken.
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
        {"a UTF-8 byte order mark before the section", "\xEF\xBB\xBF" + section + "Manual=/bom.pdf\r\n", true,
         "/bom.pdf"},
        {"64 KiB exactly is read", Padded(section + "Manual=/big.pdf\n", 64 * 1024), true, "/big.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile file(c.contents);
        std::array<char, 256> value;
        // The '#' fill shows whether readString wrote the buffer: every case expects a terminated
        // string, so an empty result means a null was written.
        value.fill('#');
        EXPECT_EQ(os::MachineSettings(file.path).readString(Key, "Manual", value), c.keyFound);
        EXPECT_EQ(std::string(value.data()), c.value);
    }
}

TEST(MachineSettings, MissingOrUnreadableFileGivesNothing) {
    // /tmp exists but is a folder, so it cannot be read as a settings file.
    for (const char* path : {"/nonexistent/orvel.conf", "/tmp"}) {
        SCOPED_TRACE(path);
        std::array<char, 16> value;
        value.fill('#');
        EXPECT_FALSE(os::MachineSettings(path).readString(Key, "Manual", value));
        // Even when nothing is found, the first byte is set to null.
        EXPECT_EQ(value[0], 0);
    }
}

// What is not a settings file at the user's file's place is passed over at once
// (never opened, never read to its end) and described; the machine's file answers.
TEST(MachineSettings, OnlyRegularFilesAreRead) {
    // The user file's place is inside a fresh folder, so each case can put a different kind of
    // object there.
    char folder[] = "/tmp/orvel-places-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string user = std::string(folder) + "/orvel.conf";
    SettingsFile machine("[Software\\Tolvern Audio\\Orvel]\nManual=/machine.html\n");
    const std::string mine = "[Software\\Tolvern Audio\\Orvel]\nManual=/user.html\n";
    const struct {
        const char* what;
        std::function<int()> make;
        const char* described;
    } cases[] = {
        {"a FIFO", [&] { return mkfifo(user.c_str(), 0600); }, "a FIFO"},
        {"a link to /dev/zero", [&] { return symlink("/dev/zero", user.c_str()); }, "a device"},
        {"a link to a FIFO",
         [&] {
             const std::string fifo = std::string(folder) + "/fifo";
             // Both calls return 0 on success, so the OR is 0 only when both succeed.
             return mkfifo(fifo.c_str(), 0600) | symlink(fifo.c_str(), user.c_str());
         },
         "a FIFO"},
        {"a dangling link", [&] { return symlink("/nonexistent/orvel.conf", user.c_str()); },
         "a link to /nonexistent/orvel.conf, which does not exist"},
        {"a folder", [&] { return mkdir(user.c_str(), 0700); }, "a folder"},
        {"a file larger than 64 KiB",
         [&] {
             // One byte over the 64 KiB that ReadsTheManualValue shows is still read.
             std::ofstream(user, std::ios::binary) << Padded(mine, 64 * 1024 + 1);
             return 0;
         },
         "larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder between cases so the previous object does not make the next make()
        // fail.
        ASSERT_EQ(std::system(("rm -rf '" + std::string(folder) + "'/*").c_str()), 0);
        ASSERT_EQ(c.make(), 0);
        // A FIFO with no writer blocks an open for reading, and /dev/zero never ends. The time
        // limit turns a reader that waits on either into an empty answer instead of a hung test.
        const std::optional<std::string> answer = watchdog::WithinSeconds([&] {
            std::array<char, 64> value{};
            std::string problem;
            const bool found =
                os::MachineSettings(user, machine.path).readString(Key, "Manual", value, &problem);
            // The first line holds found or not and the value; the rest is the problem text.
            return std::string(found ? "found " : "not found ") + value.data() + "\n" + problem;
        });
        ASSERT_TRUE(answer.has_value()) << "the reader hung or failed";
        // Despite the unusable user file, the machine file still supplies the value.
        EXPECT_EQ(answer->substr(0, answer->find('\n')), "found /machine.html");
        const std::string problem = answer->substr(answer->find('\n') + 1);
        // The problem text must name the user path and say what kind of object is there.
        EXPECT_NE(problem.find(user), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.described), std::string::npos) << problem;
    }
    ASSERT_EQ(std::system(("rm -rf '" + std::string(folder) + "'").c_str()), 0);
}

TEST(MachineSettings, TinyBuffers) {
    SettingsFile file("[Software\\Tolvern Audio\\Orvel]\nManual=ab\n");
    std::array<char, 3> fits;
    EXPECT_TRUE(os::MachineSettings(file.path).readString(Key, "Manual", fits));
    EXPECT_STREQ(fits.data(), "ab");
    std::array<char, 2> tooSmall{'#', '#'};
    EXPECT_TRUE(os::MachineSettings(file.path).readString(Key, "Manual", tooSmall));
    // Two bytes cannot hold "ab" and its null, so the value comes back empty while the key still
    // counts as found.
    EXPECT_EQ(tooSmall[0], 0);
    // An empty span has no room even for a null, yet the found key is still reported.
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
    // Other is only in the machine file, which answers what the user file lacks.
    EXPECT_TRUE(os::MachineSettings(user.path, machine.path).readString(Key, "Other", value));
    EXPECT_STREQ(value.data(), "m");
    // A missing user file falls back to the machine file.
    EXPECT_TRUE(
        os::MachineSettings("/nonexistent/orvel.conf", machine.path).readString(Key, "Manual", value));
    EXPECT_STREQ(value.data(), "/usr/manual.html");
}

// The user's file is found through XDG_CONFIG_HOME.
TEST(MachineSettings, DefaultReadsTheUsersConfigHome) {
    char folder[] = "/tmp/orvel-config-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // The default reader looks for tolvern-audio/orvel.conf under XDG_CONFIG_HOME.
    const std::string dir = std::string(folder) + "/tolvern-audio";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string file = dir + "/orvel.conf";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("[Software\\Tolvern Audio\\Orvel]\nManual=/from/the/user\n", f);
    std::fclose(f);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before setenv, because setenv may invalidate the pointer getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::array<char, 64> value;
    EXPECT_TRUE(os::MachineSettings().readString(Key, "Manual", value));
    EXPECT_STREQ(value.data(), "/from/the/user");
    // Restores the variable, or removes it if it was unset, so later tests see the environment as
    // it was.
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

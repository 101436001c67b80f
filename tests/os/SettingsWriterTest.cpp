// Writing the user's settings file: every shape of file keeps what the user has,
// and the reader finds the value written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/os/MachineSettings.h"
#include "platform/os/SettingsWriter.h"
#include "tests/os/Watchdog.h"

namespace {

// A fresh folder, removed with everything in it.
class Folder {
public:
    // mkdtemp replaces XXXXXX in place, so name then holds the new folder's real path.
    Folder() {
        char name[] = "/tmp/orvel-writer-XXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        path = name;
    }
    ~Folder() {
        // Owner permissions are restored first because a test may leave the folder at 0500, which
        // would stop rm from deleting its entries.
        chmod(path.c_str(), 0700);
        const std::string command = "rm -rf '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string path;
};

// Binary mode lets CR LF, NUL and byte order mark bytes in the test data reach the file unchanged.
void Put(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Reads the whole file byte for byte; a missing file gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Keeps the permission and set-id bits (07777); -1 means stat failed and never equals a real mode.
int Mode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// value starts zeroed, so the answer is the empty string when the reader finds nothing.
std::string Read(const std::string& file, const char* key, const char* name) {
    std::array<char, 256> value{};
    os::MachineSettings(file).readString(key, name, value);
    return value.data();
}

// The key string that both the writer and the reader use; the expected files show it as the
// [Editor] section.
const std::string Editor = os::MachineSettings::EditorKey();

TEST(SettingsWriter, KeepsEverythingElseAndTheReaderFindsTheValue) {
    // pad alone is LineLimit characters long, so "Scale=150" plus pad is over the limit; the
    // reader skips that line, so the writer must add a new Scale=200 ahead of it instead of
    // replacing it.
    const std::string pad(os::MachineSettings::LineLimit, 'x');
    const std::string overlong = "[Editor]\nScale=150" + pad + "\n";
    // Each case gives the file before the write and its exact bytes after; a null before means the
    // file does not exist yet.
    const struct {
        const char* what;
        const char* before;  // null: no file
        std::string after;
    } cases[] = {
        {"no file", nullptr, "[Editor]\nScale=200\n"},
        {"empty file", "", "[Editor]\nScale=200\n"},
        {"file without the section", "[Software\\Tolvern Audio\\Orvel]\nManual=/m.html\n",
         "[Software\\Tolvern Audio\\Orvel]\nManual=/m.html\n\n[Editor]\nScale=200\n"},
        {"last line without its line end", "# mine\nA=1", "# mine\nA=1\n\n[Editor]\nScale=200\n"},
        {"section elsewhere with other keys", "# top\n[Editor]\nOther = 1\n\n[X]\nY=2\n",
         "# top\n[Editor]\nOther = 1\nScale=200\n\n[X]\nY=2\n"},
        {"Scale in another section only", "[X]\nScale=150\n[Editor]\nA=1\n",
         "[X]\nScale=150\n[Editor]\nA=1\nScale=200\n"},
        {"Scale replaced in place, names without regard to case",
         "; mine\n[Editor]\nA=1\n  scale = 150  \nB=2\n", "; mine\n[Editor]\nA=1\nScale=200\nB=2\n"},
        {"section name in another case", "[EDITOR]\nA=1\n", "[EDITOR]\nA=1\nScale=200\n"},
        {"section with a backslash and spaces", "[ \\editor ]\n", "[ \\editor ]\nScale=200\n"},
        {"CR LF lines, replaced", "[Editor]\r\nScale=100\r\nA=1\r\n", "[Editor]\r\nScale=200\r\nA=1\r\n"},
        {"CR LF lines, section added", "[X]\r\nY=1\r\n", "[X]\r\nY=1\r\n\r\n[Editor]\r\nScale=200\r\n"},
        {"comments are not values", "[Editor]\n# Scale=150\n;Scale=100\n",
         "[Editor]\nScale=200\n# Scale=150\n;Scale=100\n"},
        {"quoted values", "[Editor]\nScale=\"150\"\nName=\" a \"\n", "[Editor]\nScale=200\nName=\" a \"\n"},
        {"the first of a repeated section", "[Editor]\nA=1\n[X]\nB=2\n[editor]\nC=3\n",
         "[Editor]\nA=1\nScale=200\n[X]\nB=2\n[editor]\nC=3\n"},
        {"Scale in the repeated section", "[Editor]\nA=1\n[X]\n[editor]\nScale=150\n",
         "[Editor]\nA=1\n[X]\n[editor]\nScale=200\n"},
        {"a malformed header ends the section", "[Editor]\nA=1\n[Editor\nScale=150\n",
         "[Editor]\nA=1\nScale=200\n[Editor\nScale=150\n"},
        {"an overlong line is passed over as the reader does", overlong.c_str(),
         "[Editor]\nScale=200\nScale=150" + pad + "\n"},
        {"header on the last line without its line end", "A=1\n[Editor]", "A=1\n[Editor]\nScale=200\n"},
        {"a UTF-8 byte order mark stays and hides nothing", "\xEF\xBB\xBF[Editor]\r\nScale=100\r\n",
         "\xEF\xBB\xBF[Editor]\r\nScale=200\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps files and temporaries of one case out of the next.
        Folder folder;
        const std::string file = folder.path + "/orvel.conf";
        if (c.before != nullptr) Put(file, c.before);
        EXPECT_EQ(os::SettingsWriter(file).writeString(Editor, "Scale", "200"), "");
        EXPECT_EQ(Contents(file), c.after);
        // Reading back through the reader proves the value sits where the reader looks, and not
        // under a comment, a later repeated section or a malformed header.
        EXPECT_EQ(Read(file, Editor.c_str(), "Scale"), "200");
    }
}

// Texts the reader would change (spaces at the ends, enclosing quotes) read back as written.
TEST(SettingsWriter, TextsReadBackAsWritten) {
    // The same file is rewritten once per text; each write replaces the previous Manual value, and
    // each read must return the text exactly, with its spaces, tab and quotes.
    Folder folder;
    const std::string file = folder.path + "/orvel.conf";
    for (const char* text : {"/a b", "  /spaced  ", "\"quoted\"", "", "a \"b\" c", "\ttab"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(os::SettingsWriter(file).writeString(Editor, "Manual", text), "");
        EXPECT_EQ(Read(file, Editor.c_str(), "Manual"), text);
    }
}

// What cannot be read back as written is refused and the file stays as it was.
TEST(SettingsWriter, RefusesWhatTheReaderCouldNotFind) {
    Folder folder;
    const std::string file = folder.path + "/orvel.conf";
    const std::string before = "[Editor]\nScale=150\n";
    Put(file, before);
    // Refused cases: a value with a line break or a lone CR, a name that is empty, holds '=' or
    // starts with '#', a key that is empty or holds ']', and a value so long that its line would
    // reach LineLimit.
    const struct {
        const char* key;
        const char* name;
        std::string text;
    } cases[] = {
        {"Editor", "Scale", "1\n[X]"}, {"Editor", "Scale", "1\r"},
        {"Editor", "A=B", "1"},        {"Editor", "", "1"},
        {"Editor", "#Scale", "1"},     {"", "Scale", "1"},
        {"Edi]tor", "Scale", "1"},     {"Editor", "Scale", std::string(os::MachineSettings::LineLimit, 'v')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.name);
        // Any non-empty message counts as a refusal; the content check after it shows that nothing
        // was written.
        EXPECT_NE(os::SettingsWriter(file).writeString(c.key, c.name, c.text), "");
        EXPECT_EQ(Contents(file), before);
    }
}

// Missing folders are made (0700) and a new file is the user's only (0600); an
// existing file keeps its permissions.
TEST(SettingsWriter, FoldersAndPermissions) {
    Folder folder;
    // Both a and b are missing, so the writer has to create two folder levels.
    const std::string file = folder.path + "/a/b/orvel.conf";
    ASSERT_EQ(os::SettingsWriter(file).writeString(Editor, "Scale", "150"), "");
    EXPECT_EQ(Mode(folder.path + "/a"), 0700);
    EXPECT_EQ(Mode(folder.path + "/a/b"), 0700);
    EXPECT_EQ(Mode(file), 0600);
    // Loosening the mode to 0644 checks that a rewrite keeps the existing file's mode instead of
    // setting 0600 again.
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(os::SettingsWriter(file).writeString(Editor, "Scale", "200"), "");
    EXPECT_EQ(Mode(file), 0644);
    EXPECT_EQ(Contents(file), "[Editor]\nScale=200\n");
}

// A link to the settings stays a link; the file it names gets the value.
TEST(SettingsWriter, WritesThroughALink) {
    Folder folder;
    const std::string real = folder.path + "/real.conf", link = folder.path + "/orvel.conf";
    Put(real, "[X]\nY=1\n");
    // real is a full path, so the link is absolute.
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_EQ(os::SettingsWriter(link).writeString(Editor, "Scale", "200"), "");
    struct stat info {};
    // lstat does not follow the link, so S_ISLNK shows the writer did not put a regular file in
    // its place.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The blank line before the added section is the same as in the "file without the section"
    // case.
    EXPECT_EQ(Contents(real), "[X]\nY=1\n\n[Editor]\nScale=200\n");
}

// Describes what is at path without following a link, so a test can compare the place before and
// after a write: a link gives its target, a regular file its mode and contents.
std::string Kind(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISLNK(info.st_mode)) {
        // One byte is held back; readlink adds no zero, and its returned count sets the string's
        // length.
        std::array<char, 256> target{};
        return "link to " +
               std::string(target.data(), readlink(path.c_str(), target.data(), target.size() - 1));
    }
    if (S_ISFIFO(info.st_mode)) return "FIFO";
    return "file of mode " + std::to_string(info.st_mode & 07777) + ": " + Contents(path);
}

// What the reader would not read is not rewritten either: the call ends at once
// with a message naming the file and what it is, and the place stays as it was.
TEST(SettingsWriter, WhatIsNotAWritableSettingsFileIsLeftAlone) {
    const std::string mine = "[Editor]\nScale=100\n";
    const struct {
        const char* what;
        // make builds the thing at the file's place and answers 0 on success, as mkfifo, symlink
        // and chmod do.
        std::function<int(const std::string& file, const std::string& folder)> make;
        const char* described;
    } cases[] = {
        {"a FIFO", [](const std::string& file, const std::string&) { return mkfifo(file.c_str(), 0600); },
         "a FIFO"},
        {"a link to /dev/zero",
         [](const std::string& file, const std::string&) { return symlink("/dev/zero", file.c_str()); },
         "a device"},
        {"a dangling link",
         [](const std::string& file, const std::string& folder) {
             // The link names a file in the folder that is never created.
             return symlink((folder + "/gone.conf").c_str(), file.c_str());
         },
         "which does not exist"},
        {"a read-only file",
         [&](const std::string& file, const std::string&) {
             Put(file, mine);
             return chmod(file.c_str(), 0444);
         },
         "is read-only"},
        {"a file larger than 64 KiB",
         [&](const std::string& file, const std::string&) {
             // The file becomes 19 + 65536 + 1 = 65556 bytes, just over 64 KiB.
             Put(file, mine + std::string(64 * 1024, '#') + "\n");
             return 0;
         },
         "larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string file = folder.path + "/orvel.conf";
        ASSERT_EQ(c.make(file, folder.path), 0);
        const std::string before = Kind(file);
        // The write runs in a watched child: opening a FIFO can block and /dev/zero never ends, so
        // a hang or runaway gives nullopt here instead of a stuck test.
        const std::optional<std::string> message = watchdog::WithinSeconds(
            [&] { return os::SettingsWriter(file).writeString(Editor, "Scale", "200"); });
        ASSERT_TRUE(message.has_value()) << "the writer hung or failed";
        EXPECT_NE(message->find(c.described), std::string::npos) << *message;
        // The place must be unchanged: the same link target, the same FIFO, or the same mode and
        // bytes.
        EXPECT_EQ(Kind(file), before);
        // ls -A also lists hidden entries, so any leftover temporary beside the file makes the
        // count exceed one.
        EXPECT_EQ(std::system(("test $(ls -A '" + folder.path + "' | wc -l) -eq 1").c_str()), 0)
            << "something was left beside the file";
    }
}

// Temporaries of killed writers are removed by the next write; a temporary a
// writer still holds, and names a person chose, stay.
TEST(SettingsWriter, RemovesTheTemporariesOfKilledWriters) {
    Folder folder;
    const std::string file = folder.path + "/orvel.conf";
    Put(file, "[Editor]\nScale=100\n");
    // Names made of the file's name, a dot and six letters or digits, the form a killed writer's
    // temporary has in this test.
    const std::string killed[] = {file + ".Ab3xYz", file + ".000000", file + ".QWERTY"};
    // Each stale temporary holds 2 << 20 = 2097152 zero bytes.
    for (const std::string& stale : killed) Put(stale, std::string(2 << 20, '\0'));
    // None of these has that form: a word suffix, only five characters, a trailing tilde, or
    // another file's name.
    const std::string held = file + ".H0ld1n", kept[] = {file + ".backup", file + ".Ab3xY", file + ".Ab3xYz~",
                                                         folder.path + "/other.conf.Ab3xYz"};
    Put(held, "[Editor]\n");
    for (const std::string& name : kept) Put(name, "mine");
    const int holder = open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // With an exclusive flock on it, the held temporary is expected to be left alone, its content
    // unchanged.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);  // as a writer holds its temporary while it writes
    ASSERT_EQ(os::SettingsWriter(file).writeString(Editor, "Scale", "200"), "");
    for (const std::string& stale : killed) EXPECT_NE(access(stale.c_str(), F_OK), 0) << stale << " is left";
    EXPECT_EQ(Contents(held), "[Editor]\n");
    for (const std::string& name : kept) EXPECT_EQ(Contents(name), "mine") << name;
    // The lock is released only after the checks, so it is held for the whole write.
    close(holder);
    EXPECT_EQ(Contents(file), "[Editor]\nScale=200\n");
}

// The default writer and reader meet in $XDG_CONFIG_HOME/tolvern-audio/orvel.conf.
TEST(SettingsWriter, DefaultWriterAndReaderAgree) {
    Folder folder;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied because the pointer getenv returned may change once setenv runs.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    EXPECT_EQ(os::SettingsWriter().writeString(Editor, "Scale", "150"), "");
    std::array<char, 16> value{};
    EXPECT_TRUE(os::MachineSettings().readString(Editor, "Scale", value));
    EXPECT_STREQ(value.data(), "150");
    EXPECT_EQ(Contents(folder.path + "/tolvern-audio/orvel.conf"), "[Editor]\nScale=150\n");
    // Restores the variable exactly, absence included, so later tests see the environment they
    // started with.
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

// A failure says what failed (path and reason) and leaves the old file as it was.
TEST(SettingsWriter, FailuresSayWhatFailedAndKeepTheFile) {
    const std::string before = "[Editor]\nScale=100\n# the user's\n";
    {
        SCOPED_TRACE("a file where a folder should be");
        Folder folder;
        // A regular file named plain sits where the writer needs a folder, so creating
        // plain/orvel.conf fails with ENOTDIR.
        Put(folder.path + "/plain", "x");
        const std::string message =
            os::SettingsWriter(folder.path + "/plain/orvel.conf").writeString(Editor, "Scale", "200");
        // The message has to name the failing path and contain strerror's text for the error.
        EXPECT_NE(message.find(folder.path + "/plain"), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(ENOTDIR)), std::string::npos) << message;
        EXPECT_EQ(Contents(folder.path + "/plain"), "x");
    }
    {
        SCOPED_TRACE("no room to write (a file size limit)");
        Folder folder;
        const std::string file = folder.path + "/orvel.conf";
        Put(file, before);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Ignoring SIGXFSZ makes a write past the size limit fail with EFBIG instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only 8 bytes may be written to any file, fewer than the new content needs, so writing
        // the new content fails while the old file is left as it was.
        small.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::string message = os::SettingsWriter(file).writeString(Editor, "Scale", "200");
        // Limit and handler are restored before the checks, so later output and tests run without
        // the 8-byte limit.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_NE(message.find(folder.path), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
        EXPECT_EQ(Contents(file), before);
        // Only orvel.conf may remain; a temporary left after the failed write would make a second
        // entry.
        EXPECT_EQ(std::system(("test $(ls -A '" + folder.path + "' | wc -l) -eq 1").c_str()), 0)
            << "the temporary file is left behind";
    }
    // Root ignores the folder's write permission, so the read-only case could not fail as
    // expected.
    if (geteuid() == 0) {
        std::puts("read-only folder case skipped: running as root, which writes anyway");
        return;
    }
    {
        SCOPED_TRACE("a read-only folder");
        Folder folder;
        const std::string file = folder.path + "/orvel.conf";
        Put(file, before);
        // 0500 keeps the folder readable and searchable but forbids new entries, so no temporary
        // can be made and EACCES is expected.
        ASSERT_EQ(chmod(folder.path.c_str(), 0500), 0);
        const std::string message = os::SettingsWriter(file).writeString(Editor, "Scale", "200");
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
        EXPECT_EQ(Contents(file), before);
    }
}

}  // namespace

// Writing the user's settings file on Linux (see SettingsWriter.h).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/IniSyntax.h"
#include "platform/os/MachineSettings.h"
#include "platform/os/SettingsFile.h"
#include "platform/os/SettingsWriter.h"
#include "platform/os/XdgLocation.h"

namespace os {
namespace {

std::string Failure(const char* what, const std::string& path, int error) {
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(error);
}

// Makes the folders leading to path that are missing; the empty text or what failed.
std::string MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return Failure("create the folder", folder, errno);
    }
    return {};
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether name is one of the temporary files the writer makes beside base:
// base, a dot and six letters or digits (mkstemp's). Six small letters only may be
// a word a person chose (orvel.conf.backup): such a name is never taken for one.
bool TemporaryName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + 7 || name.substr(0, base.size()) != base || name[base.size()] != '.')
        return false;
    bool word = true;
    for (const char c : name.substr(base.size() + 1)) {
        const bool lower = c >= 'a' && c <= 'z';
        if (!lower && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
        word = word && lower;
    }
    return !word;
}

// Removes the temporaries that writers killed while writing left beside path. A
// writer holds a lock on its temporary from its creation to its rename; a
// temporary that nobody holds is one whose writer is gone, at whatever age. Only
// regular files of this user are looked at.
void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    const std::string base = path.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        if (!TemporaryName(entry->d_name, base)) continue;
        const int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(dir), entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// A new temporary file beside path, locked for as long as this writer has it open.
int MakeTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<char> name(path.begin(), path.end());
        for (const char c : std::string_view(".XXXXXX")) name.push_back(c);
        name.push_back(0);
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info {};
        // Another writer's clean-up may have taken it between creation and lock.
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0) {
            temporary = name.data();
            return fd;
        }
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Writes contents into a new file beside path and renames it over path.
std::string ReplaceFile(const std::string& path, const std::string& contents, mode_t mode) {
    std::string temporary;
    const int fd = MakeTemporary(path, temporary);
    if (fd < 0) return Failure("create a file beside", path, errno);
    const char* step = nullptr;
    if (fchmod(fd, mode) != 0)
        step = "set the permissions of";
    else if (!WriteAll(fd, contents))
        step = "write";
    else if (fsync(fd) != 0)
        step = "flush";
    const int error = errno;
    if (step == nullptr && rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        close(fd);
        return Failure("replace", path, renameError);
    }
    if (step != nullptr) {
        unlink(temporary.c_str());
        close(fd);
        return Failure(step, temporary, error);
    }
    // Closed only now: the lock shows the temporary is in use until it has its place.
    close(fd);
    // The rename itself reaches the disk with the folder.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return {};
}

// The line a value is written as; double quotes where the reader would otherwise
// drop spaces or quotes.
std::string ValueLine(std::string_view name, std::string_view text) {
    const bool quoted =
        ini::Trim(text) != text || (text.size() >= 2 && text.front() == '"' && text.back() == '"');
    std::string line(name);
    line += '=';
    if (quoted) line += '"';
    line += text;
    if (quoted) line += '"';
    return line;
}

// contents with the value set: replaced in place, else added to the key's first
// section, else in a new section at the end.
std::string WithValue(const std::string& contents, std::string_view key, std::string_view name,
                      const std::string& valueLine) {
    const std::string_view wanted = ini::KeyName(key);
    const std::size_t firstLineEnd = contents.find('\n');
    const std::string newline =
        firstLineEnd != std::string::npos && firstLineEnd > 0 && contents[firstLineEnd - 1] == '\r' ? "\r\n"
                                                                                                    : "\n";

    bool inKey = false, keySeen = false, keyDone = false;
    std::size_t insertAt = std::string::npos;  // after the last value line of the first section
    for (std::size_t start = 0; start < contents.size();) {
        std::size_t end = contents.find('\n', start);
        const std::size_t next = end == std::string::npos ? contents.size() : end + 1;
        if (end == std::string::npos) end = contents.size();
        std::string_view text(contents.data() + start, end - start);
        const bool overlong = ini::Overlong(text.size(), MachineSettings::LineLimit);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            --end;
        }
        const ini::Line line = overlong ? ini::Line{} : ini::Parse(text);
        if (line.kind == ini::Line::Kind::Section) {
            if (inKey) keyDone = true;
            inKey = line.wellFormed && ini::SameName(line.section, wanted);
            if (inKey && !keySeen) {
                keySeen = true;
                insertAt = next;
            }
        } else if (inKey && line.kind == ini::Line::Kind::Value) {
            if (ini::SameName(line.name, ini::Trim(name))) {
                // The line end (CR LF or LF) stays as it was.
                return contents.substr(0, start) + valueLine + contents.substr(end);
            }
            if (!keyDone) insertAt = next;
        }
        start = next;
    }
    if (keySeen) {
        std::string before = contents.substr(0, insertAt);
        if (!before.empty() && before.back() != '\n') before += newline;
        return before + valueLine + newline + contents.substr(insertAt);
    }
    std::string result = contents;
    if (!result.empty()) {
        // The new section after a blank line.
        if (result.back() != '\n') result += newline;
        const std::string blank = newline + newline;
        if (result.size() < blank.size() ||
            result.compare(result.size() - blank.size(), blank.size(), blank) != 0)
            result += newline;
    }
    return result + "[" + std::string(wanted) + "]" + newline + valueLine + newline;
}

// Why a name or text cannot be written so that the reader finds it; empty when it can.
std::string Unwritable(std::string_view key, std::string_view name, std::string_view text) {
    auto hasLineEnd = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    const std::string_view trimmedName = ini::Trim(name);
    if (ini::KeyName(key).empty() || hasLineEnd(key) || ini::KeyName(key).find(']') != std::string_view::npos)
        return "cannot store a value under the key \"" + std::string(key) + "\"";
    if (trimmedName.empty() || trimmedName != name || hasLineEnd(name) ||
        name.find('=') != std::string_view::npos || name.front() == '[' || name.front() == '#' ||
        name.front() == ';')
        return "cannot store a value called \"" + std::string(name) + "\"";
    if (hasLineEnd(text)) return "cannot store a text with a line end as " + std::string(name);
    if (ini::Overlong(ValueLine(name, text).size(), MachineSettings::LineLimit))
        return "cannot store " + std::string(name) + ": longer than " +
               std::to_string(MachineSettings::LineLimit) + " characters";
    return {};
}

}  // namespace

SettingsWriter::SettingsWriter() : path(UserSettingsPath()) {}

std::string SettingsWriter::writeString(std::string_view key, std::string_view name,
                                        std::string_view text) const {
    if (path.empty() || path.front() != '/')
        return "cannot store " + std::string(name) +
               ": no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
    if (std::string why = Unwritable(key, name, text); !why.empty()) return why;
    // A link to the settings stays a link: the file it names is replaced.
    std::string target = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            const SettingsFile file = SettingsFile::Read(path);
            return (file.problem.empty() ? Failure("follow the link", path, errno) : file.problem) +
                   "; nothing is stored";
        }
        target = resolved;
        std::free(resolved);
    }
    const SettingsFile file = SettingsFile::Read(target);
    if (file.state == SettingsFile::State::Refused)
        return file.problem + (target != path ? " (linked from " + path + ")" : "") + "; nothing is stored";
    mode_t mode = 0600;
    if (file.state == SettingsFile::State::Read) {
        struct stat info {};
        if (stat(target.c_str(), &info) != 0) return Failure("read", target, errno);
        mode = info.st_mode & 07777;
        // Replacing the file would not need its write permission; the user's protection counts anyway.
        if ((mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
            return "settings file " + target +
                   " is read-only; nothing is stored (make it writable to store " + std::string(name) + ")";
    } else if (std::string failed = MakeFolders(target); !failed.empty()) {
        return failed;
    }
    RemoveStaleTemporaries(target);
    const std::string bom = file.byteOrderMark ? "\xEF\xBB\xBF" : "";
    return ReplaceFile(target, bom + WithValue(file.contents, key, name, ValueLine(name, text)), mode);
}

}  // namespace os

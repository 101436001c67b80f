#include "platform/os/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace os {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

SettingsFile Refused(const std::string& path, const std::string& why, int error = 0) {
    SettingsFile file;
    file.state = SettingsFile::State::Refused;
    file.problem = "settings file " + path + ": " + why;
    file.error = error;
    return file;
}

SettingsFile Unreadable(const std::string& path, int error) {
    if (error == ENOENT) {
        // A link to nothing is the user's to mend; no link at all is simply no file.
        struct stat link {};
        if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char target[4096];
            const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
            const std::string to = n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
            return Refused(path, "a link to " + to + ", which does not exist", ENOENT);
        }
        return {};
    }
    return Refused(path, std::string("cannot be read (") + std::strerror(error) + ")", error);
}

std::string TooLarge() {
    return "larger than " + std::to_string(SettingsFile::SizeLimit / 1024) +
           " KiB, which no settings file is";
}

}  // namespace

SettingsFile SettingsFile::Read(const std::string& path) {
    // What stands there is looked at before it is opened: opening a FIFO or a
    // device may block or act, and reading one may never end.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return Unreadable(path, errno);
    if (!S_ISREG(info.st_mode)) return Refused(path, KindOf(info.st_mode));
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Unreadable(path, errno);
    // It may have been swapped for something else since.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Refused(path, KindOf(info.st_mode));
    }
    if (static_cast<unsigned long long>(info.st_size) > SizeLimit) {
        close(fd);
        return Refused(path, TooLarge());
    }
    SettingsFile file;
    file.state = State::Read;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            return Unreadable(path, error);
        }
        file.contents.append(buffer, static_cast<std::size_t>(n));
        if (file.contents.size() > SizeLimit) {  // it grew since fstat
            close(fd);
            return Refused(path, TooLarge());
        }
    }
    close(fd);
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (std::string_view(file.contents).substr(0, Bom.size()) == Bom) {
        file.contents.erase(0, Bom.size());
        file.byteOrderMark = true;
    }
    return file;
}

}  // namespace os

#include "host/PendingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/Failure.h"
#include "host/Interrupt.h"

namespace vst2host {
namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(const std::string& path) {
    throw Failure(ExitOutput, path + ": " + std::strerror(errno));
}

}  // namespace

PendingFile::PendingFile(const std::string& targetPath) : target(targetPath) {
    if (target.empty() || target.back() == '/')
        throw Failure(ExitOutput, "\"" + target + "\": not a file name");
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw Failure(ExitOutput, target + ": is a folder");
    const std::string folder = FolderOf(target);
    std::string pattern = folder + "/." + BaseOf(target) + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    // The one moment a signal could leave the file behind is before the path is
    // registered; that window is a few instructions long.
    fd = mkstemp(name.data());
    if (fd < 0) Fail(folder);
    temporary = name.data();
    SetPendingPath(temporary.c_str());
}

PendingFile::~PendingFile() {
    if (fd >= 0) close(fd);
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        SetPendingPath(nullptr);
    }
}

void PendingFile::commit() {
    // mkstemp makes the file private; a finished file gets what the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) Fail(temporary);
    const int f = fd;
    fd = -1;
    if (close(f) != 0) Fail(temporary);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) Fail(target);
    SetPendingPath(nullptr);
    temporary.clear();
}

}  // namespace vst2host

#include "host/PendingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// A socket is written through a stream connection.
int ConnectSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int saved = errno;
        close(s);
        errno = saved;
        return -1;
    }
    return s;
}

// Partial files named `stem` + six characters in `folder` whose writer is gone
// (a live writer holds a lock on its file) are removed, each with a note.
void RemoveStale(const std::string& folder, const std::string& stem, const std::string& target) {
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0) stale.push_back(name);
    }
    closedir(d);
    for (const std::string& name : stale) {
        const std::string path = folder + "/" + name;
        const int f = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (f < 0) continue;
        struct stat st {};
        const bool regular = fstat(f, &st) == 0 && S_ISREG(st.st_mode);
        if (regular && flock(f, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0)
            std::fprintf(stderr, "orvel-host: removed %s, a partial %s left by an interrupted run\n",
                         path.c_str(), target.c_str());
        close(f);
    }
}

unsigned NameHash(const std::string& text) {
    unsigned h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

std::string PartialStem(const std::string& base, long nameMax) {
    std::string whole = ".";
    whole += base;
    whole += ".partial-";
    if (static_cast<long>(whole.size()) + 6 <= nameMax) return whole;
    char hash[16];
    std::snprintf(hash, sizeof hash, "~%08x", NameHash(base));
    const std::string tail = std::string(hash) + ".partial-";
    long room = nameMax - 6 - 1 - static_cast<long>(tail.size());
    if (room < 0) room = 0;
    size_t cut = std::min(base.size(), static_cast<size_t>(room));
    // Never half a UTF-8 character.
    while (cut > 0 && cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    std::string stem = ".";
    stem.append(base, 0, cut);
    stem += tail;
    return stem;
}

void CheckOutput(const std::string& target, bool noClobber) {
    if (target.empty() || target.back() == '/')
        throw Failure(ExitOutput, "\"" + target + "\": not a file name");
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        Fail(target);
    }
    if (S_ISDIR(st.st_mode)) throw Failure(ExitOutput, target + ": is a folder");
    if (noClobber)
        throw Failure(ExitOutput, target + ": exists, and --no-clobber keeps it (nothing written)");
    if (S_ISREG(st.st_mode) && access(target.c_str(), W_OK) != 0)
        throw Failure(ExitOutput, target + ": write-protected; it is not replaced (make it writable or " +
                                      "remove it first, or give another output)");
}

PendingFile::PendingFile(const std::string& targetPath, bool refuseExisting)
    : target(targetPath), finalPath(targetPath), noClobber(refuseExisting) {
    CheckOutput(target, noClobber);
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A device, FIFO or socket: written as it is, never replaced.
        fd = S_ISSOCK(st.st_mode) ? ConnectSocket(target) : open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) Fail(target);
        return;
    }
    if (S_ISREG(st.st_mode)) {
        keepMode = true;
        mode = st.st_mode & 07777;
        // A link to a file stays a link: the file it names is replaced.
        struct stat link {};
        if (lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char* real = realpath(target.c_str(), nullptr);
            if (real == nullptr) Fail(target);
            finalPath = real;
            std::free(real);
        }
    }
    const std::string folder = FolderOf(finalPath);
    long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    const std::string stem = PartialStem(BaseOf(finalPath), nameMax);
    RemoveStale(folder, stem, target);
    const std::string pattern = folder + "/" + stem + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    // The one moment a signal could leave the file behind is before the path is
    // registered; that window is a few instructions long. The lock tells later
    // runs that this file's writer is alive.
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) Fail(folder);
    temporary = name.data();
    SetPendingPath(temporary.c_str());
    flock(fd, LOCK_EX | LOCK_NB);
}

PendingFile::~PendingFile() {
    if (fd >= 0) close(fd);
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        SetPendingPath(nullptr);
    }
}

void PendingFile::commit() {
    if (temporary.empty()) {
        const int f = fd;
        fd = -1;
        if (f >= 0 && close(f) != 0) Fail(target);
        return;
    }
    // mkstemp makes the file private; a new file gets what the umask allows, a
    // replaced one its old permissions.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, keepMode ? static_cast<mode_t>(mode) : 0666 & ~mask) != 0) Fail(temporary);
    const int f = fd;
    fd = -1;
    if (close(f) != 0) Fail(temporary);
    if (noClobber) {
        // link() never replaces: an output that appeared meanwhile stays.
        if (link(temporary.c_str(), finalPath.c_str()) != 0) Fail(target);
        unlink(temporary.c_str());
    } else if (std::rename(temporary.c_str(), finalPath.c_str()) != 0) {
        Fail(target);
    }
    SetPendingPath(nullptr);
    temporary.clear();
}

}  // namespace vst2host

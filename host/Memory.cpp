#include "host/Memory.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace vst2host {

#ifdef _WIN32

namespace {
bool Region(const void* p, DWORD wanted, std::size_t size) {
    auto at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t end = at + size;
    if (p == nullptr || end < at) return false;
    while (at < end) {
        MEMORY_BASIC_INFORMATION m{};
        if (VirtualQuery(reinterpret_cast<const void*>(at), &m, sizeof m) == 0 || m.State != MEM_COMMIT ||
            (m.Protect & wanted) == 0 || (m.Protect & PAGE_GUARD) != 0)
            return false;
        at = reinterpret_cast<std::uintptr_t>(m.BaseAddress) + m.RegionSize;
    }
    return true;
}
}  // namespace

bool Readable(const void* p, std::size_t size) {
    return Region(p,
                  PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                      PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY,
                  size);
}

bool Executable(const void* p) {
    return Region(p, PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY, 1);
}

#else

namespace {

// Whether /proc/self/maps has the bytes at..at+size mapped, all with permission
// letter `letter` at `place` of the permissions ("rwxp").
bool Mapped(std::uintptr_t at, std::size_t size, int place, char letter) {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) return false;
    const std::uintptr_t end = at + size;
    unsigned long long from = 0, to = 0;
    char permissions[8] = {};
    char line[4096];
    // The maps are in address order: a run of adjoining ones must cover the range.
    while (at < end && std::fgets(line, sizeof line, maps) != nullptr) {
        if (std::sscanf(line, "%llx-%llx %7s", &from, &to, permissions) != 3 || to <= at) continue;
        if (from > at || permissions[place] != letter) break;
        at = static_cast<std::uintptr_t>(to);
    }
    std::fclose(maps);
    return at >= end;
}

}  // namespace

bool Readable(const void* p, std::size_t size) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    if (p == nullptr || at + size < at) return false;
    // The kernel copies from this process into itself and says EFAULT where the
    // memory is not there, without a signal; where that call is not allowed, the
    // map of the process tells.
    unsigned char copy[256];
    for (std::size_t done = 0; done < size;) {
        const std::size_t n = size - done < sizeof copy ? size - done : sizeof copy;
        const iovec local{copy, n};
        const iovec remote{reinterpret_cast<void*>(at + done), n};
        if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(n))
            return (errno == EPERM || errno == ENOSYS) && Mapped(at, size, 0, 'r');
        done += n;
    }
    return true;
}

bool Executable(const void* p) {
    return p != nullptr && Mapped(reinterpret_cast<std::uintptr_t>(p), 1, 2, 'x');
}

#endif

}  // namespace vst2host

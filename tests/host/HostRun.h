// Running orvel-host as a separate process, as a user or a script does.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hosttest {

struct Outcome {
    int code;  // exit code, or 128 + signal
    std::string out, err;
};

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);

// Runs orvel-host with `args` and waits for it; in folder `cwd` when one is given.
Outcome RunHost(const std::vector<std::string>& args, const std::string& cwd = "");

// Starts orvel-host without waiting; its output goes to files in `dir`, its
// error output there too unless `errFd` gives another descriptor.
pid_t StartHost(const std::vector<std::string>& args, const std::string& dir, int errFd = -1,
                const std::string& cwd = "");
// Waits for a started process; its exit code, or 128 + signal.
int WaitHost(pid_t pid);

// A fresh folder, removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // Names of the entries, hidden ones included.
    std::vector<std::string> entries() const;
    std::string path;
};

// The peer plug-in keeps memory that glibc and LeakSanitizer report as lost
// once the library is unloaded (its thread-local storage); those reports are
// about it, not about the host. Objects of this class let the allocations made
// meanwhile on this thread go unreported; RunHost does the same for a process
// that loads the peer.
class PeerAllocationsIgnored {
public:
    PeerAllocationsIgnored();
    ~PeerAllocationsIgnored();
    PeerAllocationsIgnored(const PeerAllocationsIgnored&) = delete;
    PeerAllocationsIgnored& operator=(const PeerAllocationsIgnored&) = delete;
};

inline std::string Plugin(const char* name) { return std::string(ORVEL_PLUGIN_DIR) + "/" + name + ".so"; }
inline std::string PluginDir() { return ORVEL_PLUGIN_DIR; }
inline std::string Probe(const char* name) { return std::string(PROBE_DIR) + "/" + name + ".so"; }

}  // namespace hosttest

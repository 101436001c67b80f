/*
 * Runs orvel-host as a child process and collects its exit code and output. StartHost spawns it
 * with stdin from /dev/null and stdout in a .stdout file of a given folder. Its stderr goes to
 * .stderr there or to a given descriptor, and its environment turns leak reports off when the peer
 * plug-in is an argument. WaitHost reaps the child. RunHost joins the two inside a TempDir and
 * reads both files back before that folder is removed.
 */
#include "tests/host/HostRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace hosttest {
namespace {

// The environment for a run: with leak reports off when the peer is loaded.
std::vector<std::string> Environment(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    const bool peer = std::find(args.begin(), args.end(), PEER_PLUGIN) != args.end();
    bool asanSeen = false;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
        // 13 is the length of "ASAN_OPTIONS="; appending keeps the options already set and adds
        // detect_leaks=0 after them.
        if (peer && std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0) {
            env.back() += ":detect_leaks=0";
            asanSeen = true;
        }
    }
    if (peer && !asanSeen) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}

}  // namespace

std::string FileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    // A file that could not be opened gives no characters, so the result is empty.
    s << f.rdbuf();
    return s.str();
}

#if defined(__SANITIZE_ADDRESS__)
PeerAllocationsIgnored::PeerAllocationsIgnored() { __lsan_disable(); }
PeerAllocationsIgnored::~PeerAllocationsIgnored() { __lsan_enable(); }
#else
PeerAllocationsIgnored::PeerAllocationsIgnored() = default;
PeerAllocationsIgnored::~PeerAllocationsIgnored() = default;
#endif

pid_t StartHost(const std::vector<std::string>& args, const std::string& dir, int errFd,
                const std::string& cwd) {
    std::vector<std::string> all{ORVEL_HOST};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin comes from /dev/null, so a host that reads input gets end of file at once instead of
    // waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (errFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, (dir + "/.stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // File actions run in the order they were added, so the output files are opened before the
    // child changes folder.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::vector<std::string> env = Environment(args);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be the host's path; argv and envp point
    // into `all` and `env`, which must live until here.
    const int r = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) throw std::runtime_error("cannot start orvel-host");
    return pid;
}

int WaitHost(pid_t pid) {
    int status = 0;
    // Waits again whenever waitpid fails, such as when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A crash by SIGSEGV (11) gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Outcome RunHost(const std::vector<std::string>& args, const std::string& cwd) {
    TempDir io;
    const int code = WaitHost(StartHost(args, io.path, -1, cwd));
    return {code, FileBytes(io / ".stdout"), FileBytes(io / ".stderr")};
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvel-host-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path))
        names.push_back(e.path().filename().string());
    return names;
}

}  // namespace hosttest

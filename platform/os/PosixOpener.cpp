// The opener on Linux: xdg-open (or the program set) started from a short-lived
// intermediate process, so that the opener becomes a child of init, which reaps
// it, while the host's own child handling (SIGCHLD) stays untouched.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/os/Opener.h"

extern char** environ;

namespace os {

namespace {

constexpr const char* DefaultOpener = "xdg-open";
constexpr const char* DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The program's path: as given when it names a folder, else the first executable on PATH.
std::string FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view folders = path && *path ? path : DefaultSearchPath;
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        std::string candidate(folders.substr(0, end));
        candidate += candidate.empty() ? "./" : "/";
        candidate += program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        folders = end == std::string_view::npos ? std::string_view{} : folders.substr(end + 1);
    }
    return {};
}

// Spawn settings for the opener: its own session, default signal handling, an
// empty signal mask, stdin from /dev/null and none of the host's other files.
class SpawnSetup {
public:
    SpawnSetup() {
        ready = posix_spawnattr_init(&attributes) == 0;
        if (!ready) return;
        ready = posix_spawn_file_actions_init(&actions) == 0;
        if (!ready) {
            posix_spawnattr_destroy(&attributes);
            return;
        }
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        ready = posix_spawnattr_setflags(
                    &attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0 &&
                posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
                posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
                posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool ready = false;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

}  // namespace

std::string Opener::name() const { return program.empty() ? DefaultOpener : program; }

bool Opener::open(const char* target, void*, const char*) const {
    if (!target || !*target) return false;
    const std::string path = FindProgram(program.empty() ? DefaultOpener : program);
    if (path.empty()) return false;
    SpawnSetup setup;
    if (!setup.ready) return false;
    char* const arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>(target), nullptr};

    // Everything the intermediate needs is prepared above: it only spawns and exits.
    const pid_t intermediate = fork();
    if (intermediate < 0) return false;
    if (intermediate == 0) {
        pid_t opener;
        const int result =
            posix_spawn(&opener, arguments[0], &setup.actions, &setup.attributes, arguments, environ);
        _exit(result == 0 ? 0 : 127);
    }
    int status = 0;
    while (waitpid(intermediate, &status, 0) < 0) {
        // A host that ignores SIGCHLD has the intermediate reaped for it: its answer is lost.
        if (errno == ECHILD) return true;
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace os

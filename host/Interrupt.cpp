/*
 * Keeps a flag that the first SIGINT, SIGTERM or SIGHUP raises; a later signal removes the
 * registered pending file and ends the process with ExitInterrupted. SetPendingPath copies that
 * path into a fixed buffer for the handler.
 */
#include "host/Interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "host/Failure.h"

namespace vst2host {
namespace {

volatile sig_atomic_t interrupted = 0;
// Read by the handler: a fixed buffer, published through `pendingReady`.
char pendingPath[4096];
std::atomic<bool> pendingReady{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnSignal(int) {
    if (interrupted == 0) {
        interrupted = 1;
        return;
    }
    if (pendingReady.load()) unlink(pendingPath);
    _exit(ExitInterrupted);
}

}  // namespace

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool Interrupted() { return interrupted != 0; }

void SetPendingPath(const char* path) {
    // Cleared before the copy so a signal arriving mid-copy never unlinks a half-written path; a
    // null or over-long path leaves nothing registered.
    pendingReady.store(false);
    if (path == nullptr || std::strlen(path) >= sizeof pendingPath) return;
    std::strcpy(pendingPath, path);
    pendingReady.store(true);
}

}  // namespace vst2host

#include "platform/os/X11ConnectionLoss.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace os {

namespace {

using IoErrorHandler = int (*)(Display*);

std::mutex guard;
std::vector<Display*> watched;      // under guard
IoErrorHandler previous = nullptr;  // the handler ours stands in front of, under guard

int RouteIoError(Display* display) {
    IoErrorHandler next;
    {
        std::lock_guard<std::mutex> lock(guard);
        if (std::find(watched.begin(), watched.end(), display) != watched.end()) return 0;
        next = previous;
    }
    return next ? next(display) : 0;
}

void ConnectionLost(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

// Keeps this library loaded for good: a handler installed after ours may still call ours.
void StayLoaded() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&RouteIoError), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NODELETE);
}

}  // namespace

void WatchConnection(Display* display, bool* lost) {
    XSetIOErrorExitHandler(display, ConnectionLost, lost);
    std::lock_guard<std::mutex> lock(guard);
    if (watched.empty()) previous = XSetIOErrorHandler(RouteIoError);
    watched.push_back(display);
}

void ForgetConnection(Display* display) {
    std::lock_guard<std::mutex> lock(guard);
    const auto at = std::find(watched.begin(), watched.end(), display);
    if (at == watched.end()) return;
    watched.erase(at);
    if (!watched.empty()) return;
    // Ours goes only if it is still the one in force; otherwise another handler
    // may call it, and this library must not go away under it.
    const IoErrorHandler current = XSetIOErrorHandler(previous);
    if (current != RouteIoError) {
        XSetIOErrorHandler(current);
        StayLoaded();
    }
}

}  // namespace os

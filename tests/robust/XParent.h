// A host's parent window on the X display named by DISPLAY, for opening the
// editor; X errors are counted instead of ending the process.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>

namespace robust {

class XParent {
public:
    XParent() {
        if (std::getenv("DISPLAY") == nullptr) return;
        display = XOpenDisplay(nullptr);
        if (display == nullptr) return;
        XSetErrorHandler(&XParent::countError);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 645, 478, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~XParent() {
        if (display == nullptr) return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
    XParent(const XParent&) = delete;
    XParent& operator=(const XParent&) = delete;

    // Whether a display is named at all; when one is, failing to reach it is an error.
    static bool named() { return std::getenv("DISPLAY") != nullptr; }
    bool available() const { return display != nullptr; }
    void* handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
    void sync() const { XSync(display, False); }
    static int errors() { return errorCount; }

private:
    static int countError(Display*, XErrorEvent*) {
        ++errorCount;
        return 0;
    }
    static inline int errorCount = 0;
    Display* display = nullptr;
    Window window = 0;
};

}  // namespace robust

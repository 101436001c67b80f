/*
 * Finds the DPI for a window: its own, from GetDpiForWindow when the system has that call and it
 * answers above zero, else the screen's vertical DPI, else DesktopDpi's default.
 */
#include <windows.h>

#include "platform/os/DesktopDpi.h"

namespace os {

DesktopDpi ReadDesktopDpi(void* window) {
    DesktopDpi hints;
    // GetDpiForWindow exists from Windows 10 (1607) on; looked up so that older systems still load us.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto dpiForWindow = user32 != nullptr ? reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
                                                      GetProcAddress(user32, "GetDpiForWindow")))
                                                : nullptr;
    if (window != nullptr && dpiForWindow != nullptr) {
        const UINT dpi = dpiForWindow(static_cast<HWND>(window));
        if (dpi > 0) {
            hints.windowDpi = dpi;
            return hints;
        }
    }
    // The screen's device context serves a null window or a zero answer alike, and is released at
    // once.
    if (HDC screen = GetDC(nullptr)) {
        hints.windowDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    return hints;
}

}  // namespace os

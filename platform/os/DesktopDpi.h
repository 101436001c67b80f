// What the desktop says about the size windows should be drawn at.
#pragma once

#include <string>

namespace os {

struct DesktopDpi {
    // Linux: the environment's GDK_SCALE (empty when unset) and the X resource
    // Xft.dpi of the display as written there (empty when unset or no display).
    std::string gdkScale, xftDpi;
    // Windows: the DPI of `window` (GetDpiForWindow where the system has it, else
    // the screen's); 0 elsewhere or when unknown.
    double windowDpi = 0;
};

// Reads the hints; `window` is a native window (an HWND), or null for the screen's.
DesktopDpi ReadDesktopDpi(void* window);

}  // namespace os

/*
 * Collects the desktop's scaling hints on X11: GDK_SCALE comes from the environment, and Xft.dpi
 * from the resource database of a connection that is opened just for this read and closed at once.
 * ResourceValue scans that database text one line at a time.
 */
#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

#include "platform/os/DesktopDpi.h"

namespace os {
namespace {

// The value of resource `name` in an X resource database text ("name:\tvalue" lines).
std::string ResourceValue(std::string_view database, std::string_view name) {
    while (!database.empty()) {
        const std::size_t end = database.find('\n');
        std::string_view line = database.substr(0, end);
        database = end == std::string_view::npos ? std::string_view{} : database.substr(end + 1);
        // The first line that starts with the name and then, after blanks, a colon wins, so
        // "Xft.dpiX: 1" fails the colon check.
        if (line.substr(0, name.size()) != name) continue;
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() != ':') continue;
        line.remove_prefix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        return std::string(line);
    }
    return {};
}

}  // namespace

DesktopDpi ReadDesktopDpi(void*) {
    DesktopDpi hints;
    if (const char* gdk = std::getenv("GDK_SCALE")) hints.gdkScale = gdk;
    // Without a display only the environment hint is filled.
    if (Display* display = XOpenDisplay(nullptr)) {
        if (const char* database = XResourceManagerString(display))
            hints.xftDpi = ResourceValue(database, "Xft.dpi");
        XCloseDisplay(display);
    }
    return hints;
}

}  // namespace os

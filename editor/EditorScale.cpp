/*
 * Decides the editor's size in percent. Text and desktop hints are parsed as numbers, DPI values
 * and scale factors are mapped to 100, 150 or 200, and the stored, host and desktop sizes are
 * ranked. EditorScaleInForce reads the real settings and desktop, and reports an unusable stored
 * value once per process.
 */
#include "editor/EditorScale.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvel {
namespace {

// The whole text as a number; nullopt when it is empty or has anything else.
std::optional<double> Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only spaces are trimmed. A copy is needed because strtod reads up to a terminating NUL,
    // which a string_view need not have.
    if (text.empty()) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Rejects trailing text such as "150%" and any infinite or NaN value.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Where the user's choice is stored, as a user would look for it.
const char* SettingName() {
#ifdef _WIN32
    return "(value Scale under HKEY_CURRENT_USER\\Software\\Tolvern Audio\\Orvel)";
#else
    return "(Scale in section [Editor] of $XDG_CONFIG_HOME/tolvern-audio/orvel.conf)";
#endif
}

}  // namespace

std::optional<int> ParseScale(std::string_view text) {
    const std::optional<double> n = Number(text);
    if (!n) return std::nullopt;
    // Exact comparison: "150.0" is accepted as 150, but "125" is rejected.
    for (int scale : EditorScales)
        if (*n == scale) return scale;
    return std::nullopt;
}

// For example, 120 DPI gives 100, 144 gives 150 and 191 still gives 150.
int ScaleOfDpi(double dpi) { return dpi >= 192 ? 200 : dpi >= 144 ? 150 : 100; }

std::optional<int> ScaleOfFactor(double factor) {
    if (!std::isfinite(factor) || factor <= 0) return std::nullopt;
    // Scaled to DPI at 96 per unit: 1.5 gives 144 and so 150, while 1.25 gives 120 and so 100.
    return ScaleOfDpi(factor * 96);
}

std::optional<int> DesktopScale(const char* gdkScale, const char* xftDpi) {
    if (gdkScale != nullptr) {
        const std::optional<double> factor = Number(gdkScale);
        // Only a whole factor of 1 or more counts; "1.5" is passed over and Xft.dpi decides, and 3
        // gives 200.
        if (factor && *factor >= 1 && *factor == std::floor(*factor)) return *factor >= 2 ? 200 : 100;
    }
    if (xftDpi != nullptr) {
        const std::optional<double> dpi = Number(xftDpi);
        if (dpi && *dpi > 0) return ScaleOfDpi(*dpi);
    }
    return std::nullopt;
}

int ScaleInForce(std::optional<int> stored, std::optional<int> desktop, std::optional<int> host) {
    // The stored choice wins even over a size the host passes.
    if (stored) return *stored;
    if (host) return *host;
    if (desktop) return *desktop;
    return 100;
}

std::optional<int> StoredScale(const os::MachineSettings& settings) {
    char text[32];
    if (!settings.readString(os::MachineSettings::EditorKey(), ScaleValue, text)) return std::nullopt;
    return ParseScale(text);
}

std::optional<int> DesktopScale(const os::DesktopDpi& hints) {
    // A positive window DPI overrides the Linux hints; empty hint strings become null so they
    // count as unset.
    if (hints.windowDpi > 0) return ScaleOfDpi(hints.windowDpi);
    return DesktopScale(hints.gdkScale.empty() ? nullptr : hints.gdkScale.c_str(),
                        hints.xftDpi.empty() ? nullptr : hints.xftDpi.c_str());
}

ScaleChoice ChooseScale(const os::MachineSettings& settings, const os::DesktopDpi& desktop,
                        std::optional<int> host) {
    char text[256];
    std::string unread;
    settings.readString(os::MachineSettings::EditorKey(), ScaleValue, text, &unread);
    const std::optional<int> stored = ParseScale(text);
    ScaleChoice choice{ScaleInForce(stored, DesktopScale(desktop), host), {}};
    // A settings file passed over unread is reported first; a bad stored value is appended on its
    // own line.
    if (!unread.empty()) choice.problem = "orvel: " + unread;
    // An empty text means nothing is stored, which is not a problem; only a non-empty text that
    // fails to parse is reported.
    if (!stored && text[0] != 0) {
        if (!choice.problem.empty()) choice.problem += '\n';
        choice.problem += std::string("orvel: the editor size ") + SettingName() + " is \"" + text +
                          "\", which is not one of 100, 150, 200; " +
                          (host ? "the host's" : "the desktop's") + " size is used (" +
                          std::to_string(choice.scale) + " %)";
    }
    return choice;
}

int EditorScaleInForce(void* window, std::optional<int> host) {
    const ScaleChoice choice = ChooseScale(os::MachineSettings(), os::ReadDesktopDpi(window), host);
    // The exchange lets only the first call that finds a problem print, even across threads; later
    // problems stay silent.
    static std::atomic<bool> reported{false};
    if (!choice.problem.empty() && !reported.exchange(true))
        std::fprintf(stderr, "%s\n", choice.problem.c_str());
    return choice.scale;
}

}  // namespace orvel

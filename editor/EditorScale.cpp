#include "EditorScale.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace orvel {
namespace {

// The whole text as a number; nullopt when it is empty or has anything else.
std::optional<double> Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseScale(std::string_view text) {
    const std::optional<double> n = Number(text);
    if (!n) return std::nullopt;
    for (int scale : EditorScales)
        if (*n == scale) return scale;
    return std::nullopt;
}

int ScaleOfDpi(double dpi) { return dpi >= 192 ? 200 : dpi >= 144 ? 150 : 100; }

std::optional<int> DesktopScale(const char* gdkScale, const char* xftDpi) {
    if (gdkScale != nullptr) {
        const std::optional<double> factor = Number(gdkScale);
        if (factor && *factor >= 1 && *factor == std::floor(*factor)) return *factor >= 2 ? 200 : 100;
    }
    if (xftDpi != nullptr) {
        const std::optional<double> dpi = Number(xftDpi);
        if (dpi && *dpi > 0) return ScaleOfDpi(*dpi);
    }
    return std::nullopt;
}

int ScaleInForce(std::optional<int> stored, std::optional<int> desktop) {
    if (stored) return *stored;
    if (desktop) return *desktop;
    return 100;
}

std::optional<int> StoredScale(const os::MachineSettings& settings) {
    char text[32];
    if (!settings.readString(os::MachineSettings::EditorKey(), "Scale", text)) return std::nullopt;
    return ParseScale(text);
}

}  // namespace orvel

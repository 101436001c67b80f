/*
 * Finds the UI scale factor, first among the host's LV2 options and otherwise from a GTK 3 the
 * process has already loaded; each source answers nullopt when it has no usable value.
 */
#include "formats/lv2/HostScale.h"

#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>

namespace orvel::lv2host {

std::optional<double> OptionScaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map) {
    if (options == nullptr || map == nullptr) return std::nullopt;
    const LV2_URID scaleFactor = map->map(map->handle, LV2_UI__scaleFactor);
    const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
    const LV2_URID doubleType = map->map(map->handle, LV2_ATOM__Double);
    // The options list ends at the entry whose key is 0.
    for (const LV2_Options_Option* o = options; o->key != 0; ++o) {
        if (o->key != scaleFactor || o->value == nullptr) continue;
        // Only a float or double of matching size counts; any other scaleFactor entry is skipped.
        if (o->type == floatType && o->size == sizeof(float)) return *static_cast<const float*>(o->value);
        if (o->type == doubleType && o->size == sizeof(double)) return *static_cast<const double*>(o->value);
    }
    return std::nullopt;
}

std::optional<double> Gtk3ScaleFactor() {
    // Only what the process has loaded already: a UI that loaded GTK itself would
    // change the host.
    using Major = unsigned (*)();
    using Screen = void* (*)();
    using MonitorScale = int (*)(void*, int);
    // RTLD_DEFAULT only searches loaded objects, so without GTK these are null.
    const auto major = reinterpret_cast<Major>(dlsym(RTLD_DEFAULT, "gtk_get_major_version"));
    const auto screen = reinterpret_cast<Screen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    const auto scale =
        reinterpret_cast<MonitorScale>(dlsym(RTLD_DEFAULT, "gdk_screen_get_monitor_scale_factor"));
    if (major == nullptr || screen == nullptr || scale == nullptr || major() != 3) return std::nullopt;
    void* defaultScreen = screen();
    if (defaultScreen == nullptr) return std::nullopt;
    const int factor = scale(defaultScreen, 0);
    // Monitor 0's integer factor; values below 1 count as unknown.
    if (factor < 1) return std::nullopt;
    return factor;
}

std::optional<double> HostScaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map) {
    // A host option wins over the GTK value.
    if (const std::optional<double> option = OptionScaleFactor(options, map)) return option;
    return Gtk3ScaleFactor();
}

}  // namespace orvel::lv2host

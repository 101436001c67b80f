// The host's scale, for an LV2 UI: the ui:scaleFactor the host passes in its
// options, else, inside a GTK 3 host, the scale GDK applies to every size the UI
// asks for (GDK_SCALE); nullopt where neither says.
#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <optional>

namespace orvel::lv2host {

// The ui:scaleFactor among `options` (atom:Float or atom:Double); nullopt where
// there is none or either feature is missing.
std::optional<double> OptionScaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map);

// GDK's scale factor of the default screen's first monitor when GTK 3 is loaded in
// this process (the host's own toolkit: looked up, never loaded); nullopt otherwise.
std::optional<double> Gtk3ScaleFactor();

// The host's scale: the option, else GTK 3's.
std::optional<double> HostScaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map);

}  // namespace orvel::lv2host

// Where the user's settings file lives on Linux, by the desktop conventions.
#pragma once

#include <string>

namespace os {

// $XDG_CONFIG_HOME/tolvern-audio/orvel.conf, or under ~/.config without it (a
// relative XDG_CONFIG_HOME is ignored, as the convention says); empty without a home.
std::string UserSettingsPath();

}  // namespace os

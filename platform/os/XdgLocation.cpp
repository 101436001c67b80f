#include "platform/os/XdgLocation.h"

#include <cstdlib>

namespace os {

std::string UserSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Each variable must start with '/': a relative or empty value falls through to the next
    // choice.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/tolvern-audio/orvel.conf";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tolvern-audio/orvel.conf";
    return {};
}

}  // namespace os

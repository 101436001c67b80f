// Read-only text values from the machine-wide settings that an installation writes.
//
// On Linux the settings live in one INI-style file, by the desktop conventions
// for system-wide configuration under /etc/xdg:
//
//     /etc/xdg/tolvern-audio/orvel.conf
//
//     # comment lines start with '#' or ';'
//     [Software\Tolvern Audio\Orvel]
//     Manual=/usr/share/doc/orvel/manual.html
//
// A section is named after its key (the registry key's path below the machine
// root on Windows; a leading backslash is ignored), compared without regard to
// case like registry names, as are value names. Spaces around names and values
// are dropped; a value in double quotes keeps its inner text as it stands.
// A CR before the line end is ignored; lines longer than LineLimit are skipped.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace os {

class MachineSettings {
public:
    static constexpr const char* DefaultPath = "/etc/xdg/tolvern-audio/orvel.conf";
    static constexpr std::size_t LineLimit = 4096;

    // The system's settings.
    MachineSettings() = default;
    // Settings read from another file (Linux), for tests and private installations.
    explicit MachineSettings(std::string filePath) : path(std::move(filePath)) {}

    // Copies the text value called name under key into value with a terminating
    // zero. Answers whether the key exists; value is the empty text whenever the
    // value is missing or does not fit (with its zero) into value.
    bool readString(std::string_view key, std::string_view name, std::span<char> value) const;

private:
    std::string path = DefaultPath;
};

}  // namespace os

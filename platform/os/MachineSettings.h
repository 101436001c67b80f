// Read-only text values from the settings that an installation writes.
//
// On Linux the settings live in INI-style files, by the desktop conventions:
// the user's file first, then the machine-wide one under /etc/xdg:
//
//     $XDG_CONFIG_HOME/tolvern-audio/orvel.conf   (~/.config/... without it)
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
// A UTF-8 byte order mark at the start and a CR before the line end are ignored;
// lines longer than LineLimit are skipped.
// A value found in the user's file wins; the machine-wide file answers the rest.
//
// On Windows the key is read below HKEY_CURRENT_USER first, then below
// HKEY_LOCAL_MACHINE, in the same way.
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

    // The system's settings: the user's, then the machine-wide ones.
    MachineSettings();
    // Settings read from another file (Linux), for tests and private installations.
    explicit MachineSettings(std::string filePath) : path(std::move(filePath)) {}
    // Settings read from `userFile` first, then from `machineFile` (Linux).
    MachineSettings(std::string userFile, std::string machineFile)
        : userPath(std::move(userFile)), path(std::move(machineFile)) {}

    // Copies the text value called name under key into value with a terminating
    // zero. Answers whether the key exists; value is the empty text whenever the
    // value is missing or does not fit (with its zero) into value. A settings file
    // that is not read (not a regular file, larger than any settings file, a
    // dangling link, unreadable: see SettingsFile.h) counts as missing; problem,
    // when given, then describes it (one line per file), else it is emptied.
    bool readString(std::string_view key, std::string_view name, std::span<char> value,
                    std::string* problem = nullptr) const;

    // The key of the editor's own choices (its size): section [Editor] of the
    // settings file on Linux, the product's key (HKEY_CURRENT_USER first) on Windows.
    static const char* EditorKey();

private:
    std::string userPath;  // empty: none
    std::string path = DefaultPath;
};

}  // namespace os

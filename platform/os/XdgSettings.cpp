// The settings on Linux: INI-style files, the user's before the machine's (see MachineSettings.h).
#include <algorithm>
#include <string>

#include "platform/os/IniSyntax.h"
#include "platform/os/MachineSettings.h"
#include "platform/os/SettingsFile.h"
#include "platform/os/XdgLocation.h"

namespace os {

namespace {

// The file's lines, without their line ends (LF, or CR LF); longer lines are passed over whole.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest(text) {}

    // The next line that fits; false at the end of the text.
    bool next(std::string_view& line) {
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            // The limit is checked before the CR is taken off, so a CR LF line counts its CR.
            if (ini::Overlong(line.size(), MachineSettings::LineLimit)) continue;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return true;
        }
        return false;
    }

private:
    std::string_view rest;
};

// Key means the wanted section exists but holds no such name; the caller treats it as found, with
// an empty value.
enum class Found { Nothing, Key, Value };

// Looks for the value in one file; copies it when found.
Found ReadFrom(const std::string& path, std::string_view key, std::string_view name, std::span<char> value,
               std::string* problem) {
    const SettingsFile file = SettingsFile::Read(path);
    // Each refused file adds its own line to *problem, so a refused user file and a refused
    // machine file are both reported.
    if (file.state == SettingsFile::State::Refused && problem != nullptr) {
        if (!problem->empty()) *problem += '\n';
        *problem += file.problem + "; passed over";
    }
    if (file.state != SettingsFile::State::Read) return Found::Nothing;
    LineReader reader(file.contents);
    const std::string_view wantedKey = ini::KeyName(key);
    const std::string_view wantedName = ini::Trim(name);
    bool keyFound = false;
    bool inKey = false;
    std::string_view text;
    while (reader.next(text)) {
        const ini::Line line = ini::Parse(text);
        if (line.kind == ini::Line::Kind::Section) {
            // Any section line ends the previous section, and a malformed one never opens the
            // wanted section; keyFound stays set once a matching section is seen.
            inKey = line.wellFormed && ini::SameName(line.section, wantedKey);
            keyFound = keyFound || inKey;
            continue;
        }
        // The first matching value in the file wins; later duplicates are never reached.
        if (!inKey || line.kind != ini::Line::Kind::Value || !ini::SameName(line.name, wantedName)) continue;
        // The value is copied only if it and its terminator fit: a 5-character value needs a span
        // of 6. Otherwise the buffer keeps the empty string set by readString, yet Value is still
        // returned.
        if (line.value.size() < value.size()) {
            std::copy(line.value.begin(), line.value.end(), value.begin());
            value[line.value.size()] = 0;
        }
        return Found::Value;
    }
    return keyFound ? Found::Key : Found::Nothing;
}

}  // namespace

MachineSettings::MachineSettings() : userPath(UserSettingsPath()) {}

const char* MachineSettings::EditorKey() { return "Editor"; }

bool MachineSettings::readString(std::string_view key, std::string_view name, std::span<char> value,
                                 std::string* problem) const {
    // Cleared first, so the caller sees an empty string whenever no value gets copied.
    if (!value.empty()) value[0] = 0;
    if (problem != nullptr) problem->clear();
    // The user's file comes first; when it holds the value, the machine's file is never read.
    const Found user = userPath.empty() ? Found::Nothing : ReadFrom(userPath, key, name, value, problem);
    if (user == Found::Value) return true;
    // For example, the user's file has an [Editor] section without the name and the machine's file
    // lacks both: the result is true with an empty value.
    return ReadFrom(path, key, name, value, problem) != Found::Nothing || user == Found::Key;
}

}  // namespace os

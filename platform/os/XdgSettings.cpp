// The settings on Linux: INI-style files, the user's before the machine's (see MachineSettings.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os/IniSyntax.h"
#include "platform/os/MachineSettings.h"
#include "platform/os/XdgLocation.h"

namespace os {

namespace {

// Reads the file line by line into a fixed buffer; longer lines are passed over whole.
class LineReader {
public:
    explicit LineReader(const char* path) : file(std::fopen(path, "r")) {}
    ~LineReader() {
        if (file) std::fclose(file);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool opened() const { return file != nullptr; }

    // The next line that fits, without its line end; false at the end of the file.
    bool next(std::string_view& line) {
        while (std::fgets(buffer, sizeof buffer, file)) {
            std::size_t length = std::strlen(buffer);
            const bool complete = length > 0 && buffer[length - 1] == '\n';
            if (!complete && length == sizeof buffer - 1) {
                for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {
                }
                continue;
            }
            if (complete) --length;
            if (length > 0 && buffer[length - 1] == '\r') --length;
            line = std::string_view(buffer, length);
            return true;
        }
        return false;
    }

private:
    std::FILE* file;
    char buffer[MachineSettings::LineLimit + 3];  // the line, CR, LF and the zero
};

enum class Found { Nothing, Key, Value };

// Looks for the value in one file; copies it when found.
Found ReadFrom(const std::string& path, std::string_view key, std::string_view name, std::span<char> value) {
    LineReader reader(path.c_str());
    if (!reader.opened()) return Found::Nothing;
    const std::string_view wantedKey = ini::KeyName(key);
    const std::string_view wantedName = ini::Trim(name);
    bool keyFound = false;
    bool inKey = false;
    std::string_view text;
    while (reader.next(text)) {
        const ini::Line line = ini::Parse(text);
        if (line.kind == ini::Line::Kind::Section) {
            inKey = line.wellFormed && ini::SameName(line.section, wantedKey);
            keyFound = keyFound || inKey;
            continue;
        }
        if (!inKey || line.kind != ini::Line::Kind::Value || !ini::SameName(line.name, wantedName)) continue;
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

bool MachineSettings::readString(std::string_view key, std::string_view name, std::span<char> value) const {
    if (!value.empty()) value[0] = 0;
    const Found user = userPath.empty() ? Found::Nothing : ReadFrom(userPath, key, name, value);
    if (user == Found::Value) return true;
    return ReadFrom(path, key, name, value) != Found::Nothing || user == Found::Key;
}

}  // namespace os

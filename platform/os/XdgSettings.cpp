// The settings on Linux: INI-style files, the user's before the machine's (see MachineSettings.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MachineSettings.h"

namespace os {

namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view KeyName(std::string_view key) {
    key = Trim(key);
    if (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    return key;
}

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
    const std::string_view wantedKey = KeyName(key);
    const std::string_view wantedName = Trim(name);
    bool keyFound = false;
    bool inKey = false;
    std::string_view line;
    while (reader.next(line)) {
        line = Trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            inKey = line.back() == ']' && SameName(KeyName(line.substr(1, line.size() - 2)), wantedKey);
            keyFound = keyFound || inKey;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inKey || equals == std::string_view::npos || !SameName(Trim(line.substr(0, equals)), wantedName))
            continue;
        std::string_view text = Trim(line.substr(equals + 1));
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        if (text.size() < value.size()) {
            std::copy(text.begin(), text.end(), value.begin());
            value[text.size()] = 0;
        }
        return Found::Value;
    }
    return keyFound ? Found::Key : Found::Nothing;
}

// $XDG_CONFIG_HOME/tolvern-audio/orvel.conf, or under ~/.config without it (a relative
// XDG_CONFIG_HOME is ignored, as the convention says); empty without a home.
std::string UserSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/tolvern-audio/orvel.conf";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tolvern-audio/orvel.conf";
    return {};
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

/*
 * Reads one settings line into views that point into the given text, so a Line must not outlive
 * that text. Parse trims the line first, then tries comments, then sections, then name=value
 * pairs.
 */
#include "platform/os/IniSyntax.h"

namespace os::ini {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only A to Z are folded; other bytes, UTF-8 included, must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string_view KeyName(std::string_view key) {
    key = Trim(key);
    if (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    return key;
}

Line Parse(std::string_view text) {
    Line line;
    text = Trim(text);
    if (text.empty() || text.front() == '#' || text.front() == ';') return line;
    if (text.front() == '[') {
        line.kind = Line::Kind::Section;
        line.wellFormed = text.back() == ']' && text.size() >= 2;
        // "[ \Software\X ]" names the section "Software\X".
        if (line.wellFormed) line.section = KeyName(text.substr(1, text.size() - 2));
        return line;
    }
    // Only the first '=' splits the line, so "a = b=c" gives name "a" and value "b=c".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return line;
    line.kind = Line::Kind::Value;
    line.name = Trim(text.substr(0, equals));
    line.value = Trim(text.substr(equals + 1));
    // Quotes are stripped only when they stand at both ends: "\" x \"" keeps " x ", while "\"x"
    // stays as it is.
    if (line.value.size() >= 2 && line.value.front() == '"' && line.value.back() == '"')
        line.value = line.value.substr(1, line.value.size() - 2);
    return line;
}

}  // namespace os::ini

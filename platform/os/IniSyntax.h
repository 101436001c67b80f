// The line syntax of the Linux settings files, shared by their reader and writer
// so that both see the same sections and names (see MachineSettings.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace os::ini {

// Without the spaces and tabs at either end.
std::string_view Trim(std::string_view text);
// Names compared without regard to ASCII case, like registry names.
bool SameName(std::string_view a, std::string_view b);
// A key as a section names it: trimmed, without a leading backslash.
std::string_view KeyName(std::string_view key);

// What one line says, given without its line end (LF, or CR LF).
struct Line {
    enum class Kind { Nothing, Section, Value };
    Kind kind = Kind::Nothing;
    // Section: whether it is well formed ("[...]"); a malformed one ends the section before it.
    bool wellFormed = false;
    std::string_view section;  // Section: its key name
    std::string_view name;     // Value: the name, trimmed
    std::string_view value;    // Value: the text, trimmed, without enclosing double quotes
};

// Blank lines, comments ('#' or ';') and lines without '=' say nothing.
Line Parse(std::string_view line);

// Whether the reader passes over a line of this length (its CR counted, its LF
// not): what does not fit its buffer of LineLimit characters and a CR.
constexpr bool Overlong(std::size_t lengthWithCr, std::size_t lineLimit) {
    return lengthWithCr > lineLimit + 1;
}

}  // namespace os::ini

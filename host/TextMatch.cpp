#include "TextMatch.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vst2host {

std::string Folded(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

std::string Trimmed(const std::string& text) {
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}

bool SplitNumber(const std::string& text, double& number, std::string& rest) {
    const std::string t = Trimmed(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // strtod also reads "inf", "nan" and hexadecimal: only plain decimals count here.
    const bool digitFirst = i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]));
    const bool pointFirst = i + 1 < t.size() && t[i] == '.' && std::isdigit(static_cast<unsigned char>(t[i + 1]));
    if (!digitFirst && !pointFirst) return false;
    if (t.compare(i, 2, "0x") == 0 || t.compare(i, 2, "0X") == 0) return false;
    char* end = nullptr;
    number = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(number)) return false;
    rest = Trimmed(std::string(end));
    return true;
}

}  // namespace vst2host

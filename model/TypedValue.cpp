/*
 * Reads typed numbers in one left-to-right scan of the trimmed text: a sign, digits, an optional
 * fraction and an optional exponent. That scanned prefix is handed to strtod, and what remains,
 * trimmed, is the unit. UnitFactor then relates the written unit to a parameter's unit. It first
 * compares the two whole, with case and blanks ignored, and then tries each SI prefix, matched
 * with its case, followed by the unit or by nothing.
 */
#include "model/TypedValue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace orvel {
namespace {

bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && Blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && Blank(t.back())) t.remove_suffix(1);
    return t;
}

// Lower case without blanks, for comparing units.
std::string Folded(std::string_view t) {
    std::string out;
    for (char c : t)
        if (!Blank(c)) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Prefix {
    const char* text;
    double factor;
};
// Prefixes are tried in this order and the first match wins; "k" and "K" both mean 1000, while "m"
// and "M" differ by case.
constexpr Prefix kPrefixes[] = {{"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"\xC2\xB5", 1e-6}, {"m", 1e-3},
                                {"k", 1e3},   {"K", 1e3},  {"M", 1e6},  {"G", 1e9}};

}  // namespace

TypedValueRead ReadTypedValue(std::string_view text, TypedValue& value) {
    const std::string_view t = Trimmed(text);
    size_t i = 0;
    // One sign at most; "+-3" stops at the second sign with no digits and is no number.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Hexadecimal is no typed value: "0x10" is not 0 in the unit "x10".
    if (t.substr(i, 2) == "0x" || t.substr(i, 2) == "0X") return TypedValueRead::NoNumber;
    const size_t digits = i;
    while (i < t.size() && Digit(t[i])) ++i;
    const bool whole = i > digits;
    // "4,5dB" is refused outright rather than read as 4 with the unit ",5dB". "4, dB" does not
    // trigger this because no digit follows the comma.
    if (whole && i + 1 < t.size() && t[i] == ',' && Digit(t[i + 1])) return TypedValueRead::DecimalComma;
    if (i < t.size() && t[i] == '.') {
        const size_t point = ++i;
        while (i < t.size() && Digit(t[i])) ++i;
        // A fraction needs digits on at least one side of the point: ".5" and "5." are numbers,
        // while "." alone is not.
        if (!whole && i == point) return TypedValueRead::NoNumber;
    } else if (!whole) {
        return TypedValueRead::NoNumber;
    }
    // An exponent only when digits follow it: "3e" is 3 with the unit "e".
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t k = i + 1;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        // i moves past the exponent only when it has digits, so for "3e" and "3e+" the e stays in
        // the unit text.
        if (k < t.size() && Digit(t[k])) {
            while (k < t.size() && Digit(t[k])) ++k;
            i = k;
        }
    }
    const std::string number(t.substr(0, i));
    value.number = std::strtod(number.c_str(), nullptr);
    // An exponent such as "1e400" overflows to infinity in strtod and is refused here like the
    // words "inf" and "nan".
    if (!std::isfinite(value.number)) return TypedValueRead::NoNumber;
    value.unit = std::string(Trimmed(t.substr(i)));
    return TypedValueRead::Ok;
}

double UnitFactor(std::string_view written, std::string_view unit) {
    const std::string w = Folded(written), u = Folded(unit);
    if (w == u) return 1.0;
    const std::string_view trimmed = Trimmed(written);
    for (const Prefix& p : kPrefixes) {
        const std::string_view prefix = p.text;
        // The prefix is compared before any folding, which is what keeps milli and mega apart.
        if (trimmed.substr(0, prefix.size()) != prefix) continue;
        const std::string rest = Folded(trimmed.substr(prefix.size()));
        // An empty rest means the prefix alone scales whatever the unit is: "3k" for a unit of dB
        // gives 3000.
        if (rest.empty() || rest == u) return p.factor;
    }
    return 0.0;
}

}  // namespace orvel

/*
 * Normalises text for loose comparison and converts plug-in strings. Folded and Trimmed prepare
 * names and display texts for matching, and SplitNumber leaves number parsing to
 * orvel::ReadTypedValue. AsUtf8 keeps valid UTF-8 as it is and otherwise decodes every byte as
 * Windows-1252, encoding each code point with Append.
 */
#include "host/TextMatch.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/TypedValue.h"

namespace vst2host {

namespace {

// Marks written where a plain apostrophe is meant: acute accent, left and right
// single quotation marks, modifier letter apostrophe (UTF-8), grave accent.
constexpr const char* kApostrophes[] = {"\xC2\xB4", "\xE2\x80\x98", "\xE2\x80\x99", "\xCA\xBC", "`"};

}  // namespace

std::string Folded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool apostrophe = false;
        // Apostrophe marks are tried before the single byte, since most of them are multi-byte
        // UTF-8 sequences that tolower and isspace would otherwise see byte by byte.
        for (const char* a : kApostrophes) {
            const size_t n = std::char_traits<char>::length(a);
            if (text.compare(i, n, a) == 0) {
                out += '\'';
                i += n;
                apostrophe = true;
                break;
            }
        }
        if (apostrophe) continue;
        const auto c = static_cast<unsigned char>(text[i++]);
        if (!std::isspace(c)) out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string Trimmed(const std::string& text) {
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return text.substr(a, b - a);
}

bool SplitNumber(const std::string& text, double& number, std::string& rest) {
    orvel::TypedValue v;
    // Any result but Ok, including a decimal-comma reading, counts as no number, and number and
    // rest are then left untouched.
    if (orvel::ReadTypedValue(text, v) != orvel::TypedValueRead::Ok) return false;
    number = v.number;
    rest = v.unit;
    return true;
}

namespace {

bool ValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4. Any other lead, including a stray continuation byte, fails.
        const size_t length = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

void Append(std::string& out, char32_t code) {
    // Only the two- and three-byte forms are needed, because the inputs are bytes 0xA0..0xFF or
    // char16_t table entries, all below 0x10000. For 0xE9 this gives 0xC3 0xA9.
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// Windows-1252 at 0x80..0x9F; the unassigned places become U+FFFD.
constexpr char16_t kHigh[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

std::string AsUtf8(const std::string& text) {
    // All or nothing: one invalid sequence makes every byte above 0x7F be read as Windows-1252,
    // even bytes that form valid UTF-8 elsewhere in the text.
    if (ValidUtf8(text)) return text;
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Bytes 0x80..0x9F go through kHigh; from 0xA0 on, the byte is its own code point.
            Append(out, c < 0xA0 ? kHigh[c - 0x80] : c);
        }
    }
    return out;
}

}  // namespace vst2host

/*
 * Converts between the effect's 8-bit texts and the host's UTF-16. Going out, each byte widens to
 * a code unit. Coming in, code units below 0x100 become one- or two-byte UTF-8 and the rest become
 * '?'.
 */
#include "formats/vst3/Text.h"

namespace orvel::vst3 {

void ToString128(const char* text, Steinberg::Vst::String128 out) {
    int n = 0;
    for (; text != nullptr && text[n] != 0 && n < 127; ++n)
        out[n] = static_cast<Steinberg::Vst::TChar>(static_cast<unsigned char>(text[n]));
    out[n] = 0;
}

std::string FromUtf16(const Steinberg::Vst::TChar* text, int limit) {
    std::string s;
    for (int n = 0; text != nullptr && n < limit && text[n] != 0; ++n) {
        const auto u = static_cast<unsigned>(text[n]);
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (u < 0x100) {
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += '?';
        }
    }
    return s;
}

}  // namespace orvel::vst3

// 32-bit ARGB colours (0xAARRGGBB) and the named colours the panel uses.
#pragma once

#include <cstdint>

namespace gui {

using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return 0xFF000000u | (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
constexpr int RedOf(Color c) { return int((c >> 16) & 0xFF); }
constexpr int GreenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return int(c & 0xFF); }
constexpr int AlphaOf(Color c) { return int(c >> 24); }
constexpr bool SameRgb(Color a, Color b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

constexpr Color clBlack = Rgb(0, 0, 0);
constexpr Color clWhite = Rgb(255, 255, 255);
constexpr Color clSilver = Rgb(192, 192, 192);
// The system's info-background colour (tool-tip yellow).
constexpr Color clInfoBk = Rgb(255, 255, 225);

// dst moved towards src by alpha/255 (alpha 0..255), per channel with rounding;
// the result's alpha covers both.
inline Color Blend(Color dst, Color src, unsigned alpha) {
    if (alpha >= 255) return src | 0xFF000000u;
    if (alpha == 0) return dst;
    const unsigned inv = 255 - alpha;
    auto mix = [&](unsigned shift) {
        const unsigned d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
        return ((d * inv + s * alpha + 127) / 255) << shift;
    };
    const unsigned a = AlphaOf(dst) + ((255 - AlphaOf(dst)) * alpha + 127) / 255;
    return (a << 24) | mix(16) | mix(8) | mix(0);
}

}  // namespace gui

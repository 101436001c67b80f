/*
 * Measures and draws UTF-8 text with two embedded faces through stb_truetype. Layout walks the
 * text once, adding each glyph's advance and its kerning with the glyph before it. TextWidth
 * rounds that sum, and DrawText places each glyph at the rounded pen position, relative to a
 * baseline taken from MetricsOf. The faces are parsed on first use and then only read, while each
 * GlyphCache rasterises a glyph once per codepoint, height and weight.
 */
#include "platform/gui/Font.h"

#include <algorithm>
#include <cmath>

#include "stb_truetype.h"

namespace gui::embedded {
extern const unsigned char LiberationSansRegular[];
extern const unsigned char LiberationSansBold[];
}  // namespace gui::embedded

namespace gui {

namespace {

constexpr int MaxHeight = 512;  // larger requests are drawn at this size

// One face of the embedded font, read once and never changed after.
struct Face {
    stbtt_fontinfo Info{};
    int Ascent = 0, Descent = 0;  // font units

    explicit Face(const unsigned char* data) {
        stbtt_InitFont(&Info, data, stbtt_GetFontOffsetForIndex(data, 0));
        int lineGap = 0;
        stbtt_GetFontVMetrics(&Info, &Ascent, &Descent, &lineGap);
        // The library reports the descent as negative; it is stored positive so that Ascent +
        // Descent is the line height.
        Descent = -Descent;
    }
    float Scale(int height) const { return stbtt_ScaleForMappingEmToPixels(&Info, float(height)); }
};

// Function-local statics: each face is parsed on the first call that needs it and then reused.
const Face& FaceOf(bool bold) {
    static const Face regular(embedded::LiberationSansRegular);
    static const Face boldFace(embedded::LiberationSansBold);
    return bold ? boldFace : regular;
}

// Zero or negative heights are drawn at 1 pixel and a height of 1000 at 512, which also keeps the
// height inside the bits Find packs it into.
int HeightOf(const Font& font) { return std::clamp(font.Height, 1, MaxHeight); }

// Decodes one UTF-8 character at text[i], advancing i; bad bytes read as '?'.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // Lead bytes from 0xC0, 0xE0 and 0xF0 start 2-, 3- and 4-byte sequences; 0x80..0xBF cannot
    // start one.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'?';
    // For "é" (C3 A9): extra is 1, the mask is 0x1F and cp is 0x03, then the loop gives (0x03 <<
    // 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // A missing or wrong continuation byte is not consumed, so the next call reads it again as
        // a lead byte.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// Pen positions: each glyph's advance and the kerning with its neighbour, in
// pixels, summed unrounded; glyphs are placed at the rounded pen position.
template <typename Visit>
double Layout(std::string_view text, const Face& face, float scale, Visit visit) {
    double pen = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodepoint(text, i);
        // Kerning is added before visit, so each glyph is placed after its pair adjustment; the
        // first glyph has none.
        if (previous != 0) pen += scale * stbtt_GetCodepointKernAdvance(&face.Info, int(previous), int(cp));
        visit(cp, pen);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face.Info, int(cp), &advance, &bearing);
        pen += scale * advance;
        previous = cp;
    }
    return pen;
}

}  // namespace

FontMetrics MetricsOf(const Font& font) {
    const Face& face = FaceOf(font.Bold);
    const float scale = face.Scale(HeightOf(font));
    return {int(std::lround(face.Ascent * scale)), int(std::lround(face.Descent * scale))};
}

int TextWidth(std::string_view text, const Font& font) {
    const Face& face = FaceOf(font.Bold);
    return int(std::lround(Layout(text, face, face.Scale(HeightOf(font)), [](char32_t, double) {})));
}

const GlyphCache::Glyph& GlyphCache::Find(char32_t codepoint, int height, bool bold) {
    // The codepoint sits in the high 32 bits, the height (at most 512) from bit 1 and the weight
    // in bit 0, so no two requests share a key.
    const std::uint64_t key =
        (std::uint64_t(codepoint) << 32) | (std::uint64_t(height) << 1) | (bold ? 1 : 0);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    const Face& face = FaceOf(bold);
    const float scale = face.Scale(height);
    Glyph glyph;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face.Info, int(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    // A glyph with an empty box, such as a space, is cached with zero size and no coverage, and
    // draws nothing.
    if (x1 > x0 && y1 > y0) {
        glyph = {x0, y0, x1 - x0, y1 - y0,
                 std::vector<std::uint8_t>(std::size_t(x1 - x0) * std::size_t(y1 - y0))};
        stbtt_MakeCodepointBitmap(&face.Info, glyph.Coverage.data(), glyph.Width, glyph.Height, glyph.Width,
                                  scale, scale, int(codepoint));
    }
    // The returned reference stays valid when later inserts rehash the map, because unordered_map
    // does not move its elements.
    return glyphs.emplace(key, std::move(glyph)).first->second;
}

void GlyphCache::DrawText(Bitmap& bitmap, int x, int y, std::string_view text, const Font& font,
                          const Rect& clip) {
    const int height = HeightOf(font);
    const Face& face = FaceOf(font.Bold);
    const Rect limit = Rect::Intersect(clip, bitmap.Bounds());
    if (limit.IsEmpty()) return;
    // OffsetY is measured from the baseline and is negative above it, so the line's top y moves
    // down by the ascent.
    const int baseline = y + MetricsOf(font).Ascent;
    Layout(text, face, face.Scale(height), [&](char32_t cp, double pen) {
        const Glyph& g = Find(cp, height, font.Bold);
        const int left = x + int(std::lround(pen)) + g.OffsetX, top = baseline + g.OffsetY;
        const Rect area = Rect::Intersect(limit, Rect::FromSize(left, top, g.Width, g.Height));
        for (int row = area.Top; row < area.Bottom; ++row) {
            const std::uint8_t* coverage = g.Coverage.data() + std::size_t(row - top) * std::size_t(g.Width);
            Color* to = bitmap.Row(row);
            for (int col = area.Left; col < area.Right; ++col) {
                const unsigned a = coverage[col - left];
                // Coverage 0..255 is scaled by the colour's alpha: coverage 128 with alpha 255
                // mixes at 128.
                if (a != 0) to[col] = Blend(to[col], font.Color, a * unsigned(AlphaOf(font.Color)) / 255);
            }
        }
    });
}

}  // namespace gui

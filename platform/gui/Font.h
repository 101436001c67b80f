// Text: the embedded typeface (Liberation Sans, metrics of Arial), fonts given by
// their character height in pixels, measuring and drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gui/Bitmap.h"

namespace gui {

// A font as controls hold it. Every name is drawn with the embedded typeface;
// Height is the character height in pixels (the em size, without internal leading).
struct Font {
    std::string Name = "Arial";
    int Height = 11;
    gui::Color Color = clBlack;
    bool Bold = false;
};

// Vertical metrics of a font, in whole pixels.
struct FontMetrics {
    int Ascent = 0;   // baseline below the top of a text line
    int Descent = 0;  // below the baseline
    int LineHeight() const { return Ascent + Descent; }
};

FontMetrics MetricsOf(const Font& font);
// Width in pixels of text set in font (UTF-8, one line).
int TextWidth(std::string_view text, const Font& font);

// Rasterised glyphs of the fonts in use, kept for reuse. Each form owns one.
class GlyphCache {
public:
    // Draws text with its line's top-left corner at (x, y), in font.Color, limited to clip.
    void DrawText(Bitmap& bitmap, int x, int y, std::string_view text, const Font& font, const Rect& clip);

private:
    struct Glyph {
        int OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
        std::vector<std::uint8_t> Coverage;
    };
    const Glyph& Find(char32_t codepoint, int height, bool bold);

    std::unordered_map<std::uint64_t, Glyph> glyphs;
};

}  // namespace gui

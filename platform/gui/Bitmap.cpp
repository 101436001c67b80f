/*
 * Keeps pixels in one vector of rows, each stride pixels apart, with the stride equal to the
 * width. Before any loop over rows, FillRect and Blit cut their rectangles down to the bitmap's
 * bounds, and Blit also to the source placed at (x, y). The row pointers they compute therefore
 * stay inside both buffers.
 */
#include "platform/gui/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace gui {

namespace {
constexpr int MaxSide = 16384;
}

Bitmap::Bitmap(int w, int h, Color fill) {
    // A rejected size leaves width, height and stride at 0, so IsEmpty holds and every loop below
    // does nothing.
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide) return;
    width = w;
    height = h;
    stride = w;
    pixels.assign(std::size_t(w) * std::size_t(h), fill);
}

void Bitmap::FillRect(Rect r, Color c) {
    r = Rect::Intersect(r, Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.Top; y < r.Bottom; ++y) std::fill(Row(y) + r.Left, Row(y) + r.Right, c);
}

bool Bitmap::operator==(const Bitmap& other) const {
    if (width != other.width || height != other.height) return false;
    for (int y = 0; y < height; ++y)
        if (std::memcmp(Row(y), other.Row(y), std::size_t(width) * sizeof(Color)) != 0) return false;
    return true;
}

void Blit(Bitmap& dst, int x, int y, const Bitmap& src, Rect clip, const BlitOptions& options) {
    // Opacity is clamped, so 300 acts as 255 and a negative value draws nothing.
    const int opacity = std::clamp(options.Opacity, 0, 255);
    if (opacity == 0 || src.IsEmpty()) return;
    const Rect area =
        Rect::Intersect(Rect::Intersect(clip, dst.Bounds()), Rect::FromSize(x, y, src.Width(), src.Height()));
    if (area.IsEmpty()) return;
    const bool keyed = options.TransparentColor.has_value();
    const Color key = keyed ? *options.TransparentColor : 0;
    const int count = area.Width();
    for (int row = area.Top; row < area.Bottom; ++row) {
        const Color* from = src.Row(row - y) + (area.Left - x);
        Color* to = dst.Row(row) + area.Left;
        // A row is copied whole only when nothing is keyed, opacity is full and every source pixel
        // in it is opaque. Any other row blends pixel by pixel.
        if (!keyed && opacity == 255 &&
            std::all_of(from, from + count, [](Color c) { return AlphaOf(c) == 255; })) {
            std::memcpy(to, from, std::size_t(count) * sizeof(Color));  // the common opaque case
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const Color s = from[i];
            // The key compares colour only, so it matches a source pixel whatever that pixel's
            // alpha is.
            if (keyed && SameRgb(s, key)) continue;
            // The product runs up to 255*255, and (alpha+127)/255 rounds it back to 0..255. A
            // pixel with alpha 128 at opacity 128 gives (16384+127)/255 = 64.
            const unsigned alpha = unsigned(AlphaOf(s)) * unsigned(opacity);
            if (alpha == 255u * 255u)
                to[i] = s;
            else
                to[i] = Blend(to[i], s, (alpha + 127) / 255);
        }
    }
}

}  // namespace gui

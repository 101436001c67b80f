// A 32-bit ARGB pixel buffer with row stride, and copying between buffers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gui/Color.h"
#include "platform/gui/Rect.h"

namespace gui {

class Bitmap {
public:
    Bitmap() = default;
    // Absurd sizes (negative, or beyond 16384 on a side) give an empty bitmap.
    Bitmap(int width, int height, Color fill = clBlack);

    int Width() const { return width; }
    int Height() const { return height; }
    int Stride() const { return stride; }  // in pixels
    bool IsEmpty() const { return width == 0 || height == 0; }
    Rect Bounds() const { return {0, 0, width, height}; }

    Color* Row(int y) { return pixels.data() + std::size_t(y) * std::size_t(stride); }
    const Color* Row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(stride); }
    // Out-of-range reads give 0, writes are ignored.
    Color Pixel(int x, int y) const { return Bounds().Contains(x, y) ? Row(y)[x] : 0; }
    void SetPixel(int x, int y, Color c) {
        if (Bounds().Contains(x, y)) Row(y)[x] = c;
    }

    void Fill(Color c) { FillRect(Bounds(), c); }
    // Fills the part of r inside the bitmap.
    void FillRect(Rect r, Color c);

    bool operator==(const Bitmap& other) const;

private:
    int width = 0, height = 0, stride = 0;
    std::vector<Color> pixels;
};

struct BlitOptions {
    // Source pixels of this colour (alpha ignored) are not copied.
    std::optional<Color> TransparentColor;
    // 255 copies, 0 draws nothing, between blends; multiplied with each pixel's own alpha.
    int Opacity = 255;
};

// Copies src with its top-left corner at (x, y) of dst, limited to clip and to dst.
void Blit(Bitmap& dst, int x, int y, const Bitmap& src, Rect clip, const BlitOptions& options = {});

}  // namespace gui

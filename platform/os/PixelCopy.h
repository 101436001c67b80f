// Copying part of a caller's bitmap into a window-sized pixel buffer.
#pragma once

#include <cstdint>

#include "platform/os/NativeWindow.h"

namespace os {

// The part of the bitmap that lies in area.
inline Rect BitmapArea(const PixelView& bitmap, const Rect& area) {
    if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.stride < bitmap.width) return {};
    return Intersect(area, {0, 0, bitmap.width, bitmap.height});
}

// Writes convert(pixel) for every bitmap pixel inside area to the same place of
// dst (rows of dstStride pixels); dst must cover area.
template <class Convert>
void CopyPixels(const PixelView& bitmap, const Rect& area, std::uint32_t* dst, int dstStride,
                Convert convert) {
    const Rect r = BitmapArea(bitmap, area);
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* from = bitmap.pixels + static_cast<std::ptrdiff_t>(y) * bitmap.stride;
        std::uint32_t* to = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
        for (int x = r.left; x < r.right; ++x) to[x] = convert(from[x]);
    }
}

}  // namespace os

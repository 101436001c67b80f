// Small helpers shared by the GUI tests.
#pragma once

#include <cmath>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Image.h"

namespace guitest {

inline gui::Image SolidImage(int w, int h, gui::Color c) { return {"", gui::Bitmap(w, h, c), std::nullopt}; }

// Number of pixels of bitmap inside area that differ from c.
inline int CountNot(const gui::Bitmap& b, const gui::Rect& area, gui::Color c) {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) n += b.Pixel(x, y) != c;
    return n;
}

// Mean position of the pixels of colour c.
struct Centroid {
    double X = 0, Y = 0;
    int Count = 0;
};
inline Centroid CentroidOf(const gui::Bitmap& b, gui::Color c) {
    Centroid r;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == c) {
                r.X += x;
                r.Y += y;
                ++r.Count;
            }
    if (r.Count > 0) {
        r.X /= r.Count;
        r.Y /= r.Count;
    }
    return r;
}

}  // namespace guitest

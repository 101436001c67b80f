// Drawing on bitmaps: rectangles, anti-aliased lines and circles, all limited
// to a clip rectangle. Coordinates of lines and circles are pixel centres.
#pragma once

#include <span>
#include <vector>

#include "platform/gui/Bitmap.h"

namespace gui {

struct PointF {
    double X = 0, Y = 0;
};

// Mixes c into the pixel with coverage 0..1, if the pixel lies inside clip.
void BlendPixel(Bitmap& bitmap, int x, int y, Color c, double coverage, const Rect& clip);

void FillRect(Bitmap& bitmap, const Rect& r, Color c, const Rect& clip);
// The one-pixel outline of r.
void FrameRect(Bitmap& bitmap, const Rect& r, Color c, const Rect& clip);

// One-pixel anti-aliased line; ends at non-finite coordinates draw nothing.
void DrawLine(Bitmap& bitmap, PointF from, PointF to, Color c, const Rect& clip);
// Anti-aliased lines through the points in order; where segments meet, their
// coverage adds up, so the joints are as solid as the rest.
void DrawPolyline(Bitmap& bitmap, std::span<const PointF> points, Color c, const Rect& clip);

// How much anti-aliased lines cover each pixel of an area, summed over the lines
// (at most 1), to be mixed into a bitmap in one colour at once.
class Coverage {
public:
    explicit Coverage(const Rect& area);
    // Adds the lines through the points in order; one point adds a dot.
    void AddPolyline(std::span<const PointF> points);
    // Takes away what `above` covers: a curve drawn over this one hides it there.
    void Remove(const Coverage& above);
    // Mixes c into every covered pixel inside clip.
    void Apply(Bitmap& bitmap, Color c, const Rect& clip) const;

private:
    std::size_t Index(int x, int y) const;
    Rect area, touched;
    std::vector<float> amount;
};

// Anti-aliased disc of the given radius.
void FillCircle(Bitmap& bitmap, PointF centre, double radius, Color c, const Rect& clip);
// Anti-aliased ring of the given radius and line width.
void DrawCircle(Bitmap& bitmap, PointF centre, double radius, double width, Color c, const Rect& clip);

}  // namespace gui

/*
 * Rasterises antialiased shapes into a bitmap: filled or framed rectangles, Wu lines, polylines,
 * and filled or outlined circles. Blended pixel writes go through BlendPixel, which clips against
 * both the clip rectangle and the bitmap and scales the colour's alpha by a coverage fraction.
 * Polylines first sum per-pixel coverage in a Coverage buffer bounded to the clipped area, then
 * apply the colour once. Remove lets one buffer subtract another's coverage before it is applied.
 */
#include "platform/gui/Draw.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace gui {

namespace {

// Lines reaching further than this outside the bitmap are cut before drawing.
constexpr double Far = 1e5;

// This is the fractional part taken toward negative infinity: Frac(-0.25) is 0.75, which keeps the
// Wu weights in 0..1 for negative coordinates.
double Frac(double v) { return v - std::floor(v); }

// Coverage of a pixel by a disc edge at distance d from the pixel centre (d < 0 inside).
double EdgeCoverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

template <typename Coverage>
void FillRound(Bitmap& bitmap, PointF centre, double outer, const Rect& clip, Color c, Coverage coverage) {
    if (!std::isfinite(centre.X) || !std::isfinite(centre.Y) || !std::isfinite(outer) || outer <= 0) return;
    // Scans the square of half-size outer plus a pixel's margin, cut to clip and bitmap, and asks
    // coverage for each integer pixel position's distance to the centre. The max with -1 and the
    // min with Far keep the int casts in range for centres far off the bitmap.
    const Rect box = Rect::Intersect(Rect::Intersect(clip, bitmap.Bounds()),
                                     Rect{int(std::floor(std::max(centre.X - outer - 1, -1.0))),
                                          int(std::floor(std::max(centre.Y - outer - 1, -1.0))),
                                          int(std::ceil(std::min(centre.X + outer + 2, Far))),
                                          int(std::ceil(std::min(centre.Y + outer + 2, Far)))});
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            const double a = coverage(std::hypot(x - centre.X, y - centre.Y));
            if (a > 0) BlendPixel(bitmap, x, y, c, a, clip);
        }
}

}  // namespace

void BlendPixel(Bitmap& bitmap, int x, int y, Color c, double coverage, const Rect& clip) {
    if (!clip.Contains(x, y) || !bitmap.Bounds().Contains(x, y)) return;
    // Example: coverage 0.5 with a colour of alpha 255 gives a blend weight of lround(127.5) =
    // 128.
    const double a = std::clamp(coverage, 0.0, 1.0) * AlphaOf(c);
    Color& p = bitmap.Row(y)[x];
    p = Blend(p, c, unsigned(std::lround(a)));
}

void FillRect(Bitmap& bitmap, const Rect& r, Color c, const Rect& clip) {
    const Rect area = Rect::Intersect(r, clip);
    // An opaque colour is written directly by the bitmap's own fill. Otherwise each pixel inside
    // the bitmap is blended with the colour's alpha.
    if (AlphaOf(c) == 255) {
        bitmap.FillRect(area, c);
        return;
    }
    const Rect inside = Rect::Intersect(area, bitmap.Bounds());
    for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x)
            bitmap.Row(y)[x] = Blend(bitmap.Row(y)[x], c, AlphaOf(c));
}

void FrameRect(Bitmap& bitmap, const Rect& r, Color c, const Rect& clip) {
    if (r.IsEmpty()) return;
    // The top and bottom rows span the full width, while the side columns skip the corners, so no
    // pixel is blended twice with a translucent colour.
    FillRect(bitmap, {r.Left, r.Top, r.Right, r.Top + 1}, c, clip);
    FillRect(bitmap, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, c, clip);
    FillRect(bitmap, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, c, clip);
    FillRect(bitmap, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, c, clip);
}

namespace {

// Xiaolin Wu's line: two pixels per step across the line, weighted by distance.
// plot(x, y, coverage) receives every pixel inside limit that the line touches.
template <typename Plot>
void WuLine(PointF from, PointF to, const Rect& limit, Plot plotPixel) {
    double x0 = from.X, y0 = from.Y, x1 = to.X, y1 = to.Y;
    for (double v : {x0, y0, x1, y1})
        if (!std::isfinite(v)) return;
    if (limit.IsEmpty()) return;
    // Steep lines are swapped to x-major so each step advances one pixel along the longer axis.
    // The endpoints are then ordered so that x increases.
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dx = x1 - x0;
    const double gradient = dx == 0 ? 0 : (y1 - y0) / dx;
    const double minorLo = steep ? limit.Left - 1 : limit.Top - 1;
    const double minorHi = steep ? limit.Right : limit.Bottom;
    auto plot = [&](double major, double minor, double coverage) {
        if (!(minor >= minorLo && minor <= minorHi)) return;  // also keeps the casts in range, and NaN out
        const int a = int(major), b = int(minor);
        const int x = steep ? b : a, y = steep ? a : b;
        if (limit.Contains(x, y)) plotPixel(x, y, coverage);
    };
    // The range of the major axis that can reach the clip rectangle.
    const double lo = steep ? limit.Top - 1 : limit.Left - 1;
    const double hi = steep ? limit.Bottom : limit.Right;
    // Only whole major-axis steps inside the limit (widened by one) are walked, so a line reaching
    // far outside the bitmap costs only its visible run.
    const double start = std::max(std::round(x0), lo), end = std::min(std::round(x1), hi);
    if (start > end) return;
    if (dx == 0) {  // a single point
        plot(start, std::floor(y0), (1 - Frac(y0)));
        plot(start, std::floor(y0) + 1, Frac(y0));
        return;
    }
    // End weights apply only where the walk was not cut short by the limit; a cut end keeps full
    // weight because the line continues past it.
    const bool first = start == std::round(x0), last = end == std::round(x1);
    for (double x = start; x <= end; ++x) {
        const double y = y0 + gradient * (x - x0);
        double weight = 1;
        if (x == start && first) weight = 1 - Frac(x0 + 0.5);
        if (x == end && last) weight = Frac(x1 + 0.5);
        // Example: a segment from 2.1 to 2.4 rounds both ends to 2, so its one step gets weight
        // 0.3, its own length.
        if (x == start && x == end && first && last) weight = x1 - x0;
        const double fy = std::floor(y);
        plot(x, fy, (1 - (y - fy)) * weight);
        plot(x, fy + 1, (y - fy) * weight);
    }
}

}  // namespace

void DrawLine(Bitmap& bitmap, PointF from, PointF to, Color c, const Rect& clip) {
    WuLine(from, to, Rect::Intersect(clip, bitmap.Bounds()),
           [&](int x, int y, double coverage) { BlendPixel(bitmap, x, y, c, coverage, clip); });
}

Coverage::Coverage(const Rect& r)
    : area(r.IsEmpty() ? Rect{} : r),
      touched{area.Right, area.Bottom, area.Left, area.Top},
      amount(std::size_t(area.Width()) * std::size_t(area.Height()), 0.0f) {}

std::size_t Coverage::Index(int x, int y) const {
    return std::size_t(y - area.Top) * std::size_t(area.Width()) + std::size_t(x - area.Left);
}

void Coverage::AddPolyline(std::span<const PointF> points) {
    auto add = [&](int x, int y, double a) {
        float& v = amount[Index(x, y)];
        // The sum is capped at 1, so overlapping segments never exceed full coverage at a pixel.
        v = std::min(1.0f, v + float(a));
        touched = {std::min(touched.Left, x), std::min(touched.Top, y), std::max(touched.Right, x + 1),
                   std::max(touched.Bottom, y + 1)};
    };
    // A single point is drawn as a zero-length line so it still leaves a dot.
    if (points.size() == 1) WuLine(points[0], points[0], area, add);
    for (std::size_t i = 1; i < points.size(); ++i) WuLine(points[i - 1], points[i], area, add);
}

void Coverage::Remove(const Coverage& above) {
    const Rect both = Rect::Intersect(touched, above.touched);
    for (int y = both.Top; y < both.Bottom; ++y)
        for (int x = both.Left; x < both.Right; ++x) {
            // Only pixels touched by both buffers are visited. This check keeps the lookup inside
            // above's own area, whose origin may differ.
            if (!above.area.Contains(x, y)) continue;
            float& v = amount[Index(x, y)];
            v = std::max(0.0f, v - above.amount[above.Index(x, y)]);
        }
}

void Coverage::Apply(Bitmap& bitmap, Color c, const Rect& clip) const {
    const Rect inside = Rect::Intersect(touched, Rect::Intersect(clip, bitmap.Bounds()));
    for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x) {
            const float v = amount[Index(x, y)];
            if (v > 0) BlendPixel(bitmap, x, y, c, v, clip);
        }
}

// The segments' coverage is summed per pixel first and the colour mixed in once, so
// where two segments meet, the pixel they share is as covered as any other.
void DrawPolyline(Bitmap& bitmap, std::span<const PointF> points, Color c, const Rect& clip) {
    if (points.size() < 2) return;
    Coverage coverage(Rect::Intersect(clip, bitmap.Bounds()));
    coverage.AddPolyline(points);
    coverage.Apply(bitmap, c, clip);
}

void FillCircle(Bitmap& bitmap, PointF centre, double radius, Color c, const Rect& clip) {
    FillRound(bitmap, centre, radius, clip, c, [&](double d) { return EdgeCoverage(d - radius); });
}

void DrawCircle(Bitmap& bitmap, PointF centre, double radius, double width, Color c, const Rect& clip) {
    // For a ring, coverage falls off on both sides of the radius, half the width each way, and
    // FillRound scans out to radius + half.
    const double half = width / 2;
    FillRound(bitmap, centre, radius + half, clip, c,
              [&](double d) { return EdgeCoverage(std::abs(d - radius) - half); });
}

}  // namespace gui

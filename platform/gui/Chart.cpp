/*
 * Draws a line chart and handles its mouse drags. ComputeLayout derives the plot rectangle, both
 * axes' pixel scales and their ticks from the bounds, margins, fonts and the axes' current ranges.
 * Paint and the geometry getters each recompute the layout, so it always follows the present
 * state. Paint lays down the panel, titles, grids and axes, the callback, the curves, the legend
 * and the zoom frame in that order, each covering the one before. The mouse handlers track one
 * drag at a time, and ZoomRect keeps the axes' state from before the first zoom for UndoZoom.
 */
#include "platform/gui/Chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gui/Draw.h"

namespace gui {

namespace {

// A pixel position rounded for crisp lines; far-off values are held near the chart.
int Snap(double pixel) { return int(std::lround(std::clamp(pixel, -1e6, 1e6))); }

// Calls tick(value, outward length, inward length) for the major ticks, and for the minor ones if shown.
template <typename Tick>
void EachTick(const ChartAxis& a, const AxisTicks& ticks, Tick tick) {
    // Major ticks can also reach into the plot by TickInnerLength, while minor ticks only point
    // outward.
    for (double v : ticks.Major) tick(v, a.TickLength, a.TickInnerLength);
    if (a.MinorTicksVisible)
        for (double v : ticks.Minor) tick(v, a.MinorTickLength, 0);
}

// Level stretches of a curve (points at the same height as a neighbour) are moved
// so that a flat curve `width` pixels wide covers whole pixel rows (onto the
// nearest row for an odd width, between two rows for an even one): crisp rows in
// its own colour instead of half-strength rows.
void SnapLevelStretches(std::vector<PointF>& run, int width) {
    // Two neighbours whose heights differ by less than 1/64 pixel count as level, and both points
    // of the pair are marked.
    constexpr double Level = 1.0 / 64;  // pixels
    // For width 2, y = 10.3 becomes Snap(9.8) + 0.5 = 10.5, and the two lines at offsets -0.5 and
    // +0.5 then sit on rows 10 and 11.
    const double centre = width % 2 == 0 ? 0.5 : 0.0;
    std::vector<bool> level(run.size(), false);
    for (std::size_t i = 1; i < run.size(); ++i)
        if (std::abs(run[i].Y - run[i - 1].Y) < Level) level[i] = level[i - 1] = true;
    for (std::size_t i = 0; i < run.size(); ++i)
        if (level[i]) run[i].Y = Snap(run[i].Y - centre) + centre;
}

// A curve `width` pixels wide: one-pixel lines side by side, shifted across both
// ways by whole pixels about the curve, their coverage summed.
void AddWidePolyline(Coverage& ink, std::vector<PointF>& run, int width) {
    // Widths of 0 and below are drawn like width 1.
    if (width <= 1) {
        ink.AddPolyline(run);
        return;
    }
    std::vector<PointF> shifted(run.size());
    for (int k = 0; k < width; ++k) {
        // Offsets are centred on the curve: width 3 gives -1, 0 and 1, and width 2 gives -0.5 and
        // 0.5.
        const double o = k - (width - 1) / 2.0;
        // Each offset is drawn once shifted down and once shifted across, so both flat and steep
        // parts of the curve gain width.
        for (int axis = 0; axis < 2; ++axis) {
            for (std::size_t i = 0; i < run.size(); ++i)
                shifted[i] = axis == 0 ? PointF{run[i].X, run[i].Y + o} : PointF{run[i].X + o, run[i].Y};
            ink.AddPolyline(shifted);
        }
    }
}

}  // namespace

Chart::Chart() {
    // The starting size is 400 by 250 pixels, with both axes choosing their own ranges.
    SetBounds(0, 0, 400, 250);
    LeftAxis.SetAutomatic(true);
    BottomAxis.SetAutomatic(true);
}

LineSeries& Chart::AddSeries(const std::string& title, gui::Color color) {
    series.push_back(std::make_unique<LineSeries>(*this, title, color, DefaultCapacity));
    Repaint();
    return *series.back();
}

std::pair<double, double> Chart::DataRange(bool alongX, bool logarithmic) const {
    // lo starts at +infinity and hi at -infinity, so if no value qualifies then lo stays above hi.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const auto& s : series) {
        if (!s->Visible()) continue;
        for (std::size_t i = 0; i < s->Count(); ++i) {
            const double v = alongX ? s->XValue(i) : s->YValue(i);
            // On a logarithmic axis zero and negative values are skipped, since they have no place
            // on the scale.
            if (!std::isfinite(v) || (logarithmic && !(v > 0))) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (lo > hi) return logarithmic ? std::pair{1.0, 10.0} : std::pair{0.0, 1.0};
    // A single distinct value gets a range around it: 5 gives 4..6 on a linear axis and 2.5..10 on
    // a logarithmic one.
    if (lo == hi) return logarithmic ? std::pair{lo / 2, hi * 2} : std::pair{lo - 1, hi + 1};
    return {lo, hi};
}

Chart::Layout Chart::ComputeLayout() const {
    Layout l;
    Rect outer{Left() + MarginLeft, Top() + MarginTop, BoundsRect().Right - MarginRight,
               BoundsRect().Bottom - MarginBottom};
    // Each title line reserves one line height, so a visible but empty title still takes one line.
    if (TitleVisible) outer.Top += int(TitleLines().size()) * MetricsOf(TitleFont).LineHeight();
    // The left axis' title, clear of the half line its top label reaches above the plot.
    if (LeftAxis.Visible && LeftAxis.TitleVisible)
        outer.Top +=
            MetricsOf(LeftAxis.TitleFont).LineHeight() + MetricsOf(LeftAxis.LabelsFont).LineHeight() / 2 + 2;
    if (BottomAxis.Visible && BottomAxis.TitleVisible)
        outer.Bottom -= MetricsOf(BottomAxis.TitleFont).LineHeight() + 2;
    const double xLow = BottomAxis.Minimum(), xHigh = BottomAxis.Maximum();
    const double yLow = LeftAxis.Minimum(), yHigh = LeftAxis.Maximum();
    const bool xLabels = BottomAxis.Visible && BottomAxis.LabelsVisible;
    const bool yLabels = LeftAxis.Visible && LeftAxis.LabelsVisible;

    // Room below for the bottom axis' ticks and labels, at their most lines.
    const int xLine = MetricsOf(BottomAxis.LabelsFont).LineHeight();
    // The bottom labels' width is measured from the two range ends, because the ticks are not
    // known yet; it is then passed to Ticks together with the axis length.
    const int xLabelWidth = xLabels ? std::max(TextWidth(BottomAxis.Label(xLow), BottomAxis.LabelsFont),
                                               TextWidth(BottomAxis.Label(xHigh), BottomAxis.LabelsFont))
                                    : 0;
    int lines = 0;
    // At this point the ticks are taken over outer's width, since the plot's width depends on the
    // left labels, which depend on the plot's height. The ticks used for drawing are taken again
    // at the end with the final width.
    if (xLabels)
        for (double v : BottomAxis.Ticks(xLow, xHigh, outer.Width(), xLabelWidth).Major)
            lines = std::max(lines, int(BottomAxis.LabelLines(v).size()));
    // The room below is the outward tick length, a one-pixel gap, and the largest number of label
    // lines of any major tick times the line height.
    const int below = BottomAxis.Visible ? std::max(BottomAxis.TickLength, 0) + 1 + lines * xLine : 0;
    l.Plot.Top = outer.Top;
    // Plot.Bottom never rises above Plot.Top, so a crowded chart gets an empty plot rather than a
    // negative height.
    l.Plot.Bottom = std::max(outer.Top, outer.Bottom - below);

    // Room on the left for the left axis' ticks and its widest label.
    const int yLine = MetricsOf(LeftAxis.LabelsFont).LineHeight();
    // The Y ticks need only the plot's height, which is fixed once the room below is known; their
    // widest label then sets the room on the left.
    l.YTicks = LeftAxis.Ticks(yLow, yHigh, l.Plot.Height() - 1, yLine);
    int widest = 0;
    if (yLabels)
        for (double v : l.YTicks.Major)
            widest = std::max(widest, TextWidth(LeftAxis.Label(v), LeftAxis.LabelsFont));
    const int beside =
        LeftAxis.Visible ? std::max(LeftAxis.TickLength, 0) + (widest > 0 ? widest + 2 : 0) : 0;
    // The left edge is kept at or before the right edge for the same reason as the bottom edge.
    l.Plot.Left = std::min(outer.Left + beside, outer.Right);
    l.Plot.Right = outer.Right;

    // The scales run from the first to the last pixel inside the plot. For a plot from x = 40 to
    // 400, xLow maps to 40 and xHigh to 399. The y scale is inverted, with yLow at Bottom-1 and
    // yHigh at Top.
    l.X = {xLow, xHigh, BottomAxis.Logarithmic(), double(l.Plot.Left), double(l.Plot.Right - 1)};
    l.Y = {yLow, yHigh, LeftAxis.Logarithmic(), double(l.Plot.Bottom - 1), double(l.Plot.Top)};
    l.XTicks = BottomAxis.Ticks(xLow, xHigh, l.Plot.Width() - 1, xLabelWidth);
    return l;
}

// Each of these getters computes a whole layout afresh.
Rect Chart::PlotRect() const { return ComputeLayout().Plot; }
AxisScale Chart::BottomScale() const { return ComputeLayout().X; }
AxisScale Chart::LeftScale() const { return ComputeLayout().Y; }

void Chart::Paint(Canvas& canvas) {
    Bitmap& b = canvas.Target;
    // The panel colour covers the whole clip first; with an empty plot nothing else is drawn, not
    // even the titles.
    b.FillRect(canvas.Clip, Color);
    const Layout l = ComputeLayout();
    if (l.Plot.IsEmpty()) return;
    FillRect(b, l.Plot, BackWallColor, canvas.Clip);
    // Text starts below the top margin, and the left axis' title follows the chart title's lines,
    // matching the room ComputeLayout reserved.
    int y = Top() + MarginTop;
    if (TitleVisible) {
        for (const std::string& line : TitleLines()) {
            const int w = TextWidth(line, TitleFont);
            // The title is centred on the whole control, while the bottom axis' title is centred
            // on the plot.
            canvas.Glyphs.DrawText(b, Left() + (Width() - w) / 2, y, line, TitleFont, canvas.Clip);
            y += MetricsOf(TitleFont).LineHeight();
        }
    }
    if (LeftAxis.Visible && LeftAxis.TitleVisible)
        canvas.Glyphs.DrawText(b, Left() + MarginLeft, y, LeftAxis.Title, LeftAxis.TitleFont, canvas.Clip);
    if (BottomAxis.Visible && BottomAxis.TitleVisible) {
        const ChartAxis& a = BottomAxis;
        const int w = TextWidth(a.Title, a.TitleFont);
        const int x = (l.Plot.Left + l.Plot.Right - w) / 2;
        canvas.Glyphs.DrawText(b, x, BoundsRect().Bottom - MarginBottom - MetricsOf(a.TitleFont).LineHeight(),
                               a.Title, a.TitleFont, canvas.Clip);
    }
    PaintAxes(canvas, l);
    // The callback paints after the axes and before the curves, so the curves lie on top of what
    // it draws.
    if (OnBeforeDrawSeries) OnBeforeDrawSeries(canvas);
    PaintSeries(canvas, l);
    if (LegendVisible) PaintLegend(canvas, l);
    if (drag == Drag::Zoom) {
        // The frame includes both corners of the drag, hence the +1 on its right and bottom edges.
        const Rect zoom{std::min(dragX, dragToX), std::min(dragY, dragToY), std::max(dragX, dragToX) + 1,
                        std::max(dragY, dragToY) + 1};
        FrameRect(b, zoom, ZoomPenColor, canvas.Clip);
    }
}

void Chart::PaintAxes(Canvas& canvas, const Layout& l) {
    Bitmap& b = canvas.Target;
    const Rect& p = l.Plot;
    const Rect clip = canvas.Clip;
    auto vertical = [&](double v, gui::Color c) {
        const int x = Snap(l.X.ToPixel(v));
        // Grid lines are also clipped to the plot, so they never run into the margins or the
        // labels.
        FillRect(b, {x, p.Top, x + 1, p.Bottom}, c, Rect::Intersect(clip, p));
    };
    auto horizontal = [&](double v, gui::Color c) {
        const int y = Snap(l.Y.ToPixel(v));
        FillRect(b, {p.Left, y, p.Right, y + 1}, c, Rect::Intersect(clip, p));
    };
    // Grids first, minor below major, then the axes with ticks and labels.
    if (BottomAxis.Visible && BottomAxis.MinorGridVisible)
        for (double v : l.XTicks.Minor) vertical(v, BottomAxis.MinorGridColor);
    if (LeftAxis.Visible && LeftAxis.MinorGridVisible)
        for (double v : l.YTicks.Minor) horizontal(v, LeftAxis.MinorGridColor);
    if (BottomAxis.Visible && BottomAxis.GridVisible)
        for (double v : l.XTicks.Major) vertical(v, BottomAxis.GridColor);
    if (LeftAxis.Visible && LeftAxis.GridVisible)
        for (double v : l.YTicks.Major) horizontal(v, LeftAxis.GridColor);

    if (BottomAxis.Visible) {
        const ChartAxis& a = BottomAxis;
        // The bottom axis line is the plot's last row, where the Y scale puts yLow.
        FillRect(b, {p.Left, p.Bottom - 1, p.Right, p.Bottom}, a.AxisColor, clip);
        auto tick = [&](double v, int out, int in) {
            const int x = Snap(l.X.ToPixel(v));
            FillRect(b, {x, p.Bottom - 1 - in, x + 1, p.Bottom + out}, a.AxisColor, clip);
        };
        EachTick(a, l.XTicks, tick);
        if (a.LabelsVisible) {
            const int line = MetricsOf(a.LabelsFont).LineHeight();
            for (double v : l.XTicks.Major) {
                int y = p.Bottom + std::max(a.TickLength, 0) + 1;
                for (const std::string& text : a.LabelLines(v)) {
                    const int w = TextWidth(text, a.LabelsFont);
                    // Labels are centred on their tick but kept inside the control sideways. The
                    // std::max keeps the clamp's bounds in order when a label is wider than the
                    // control.
                    const int x = std::clamp(Snap(l.X.ToPixel(v)) - w / 2, Left(),
                                             std::max(Left(), BoundsRect().Right - w));
                    canvas.Glyphs.DrawText(b, x, y, text, a.LabelsFont, clip);
                    y += line;
                }
            }
        }
    }
    if (LeftAxis.Visible) {
        const ChartAxis& a = LeftAxis;
        // The left axis line is the plot's first column, where the X scale puts xLow.
        FillRect(b, {p.Left, p.Top, p.Left + 1, p.Bottom}, a.AxisColor, clip);
        auto tick = [&](double v, int out, int in) {
            const int y = Snap(l.Y.ToPixel(v));
            FillRect(b, {p.Left - out, y, p.Left + 1 + in, y + 1}, a.AxisColor, clip);
        };
        EachTick(a, l.YTicks, tick);
        if (a.LabelsVisible) {
            const int line = MetricsOf(a.LabelsFont).LineHeight();
            for (double v : l.YTicks.Major) {
                const std::string text = a.Label(v);
                // Labels are right-aligned, one pixel clear of the outward ticks.
                const int x = p.Left - std::max(a.TickLength, 0) - 1 - TextWidth(text, a.LabelsFont);
                // Each label is centred on its tick and kept within the control vertically,
                // guarded like the bottom labels.
                const int y = std::clamp(Snap(l.Y.ToPixel(v)) - line / 2, Top(),
                                         std::max(Top(), BoundsRect().Bottom - line));
                canvas.Glyphs.DrawText(b, x, y, text, a.LabelsFont, clip);
            }
        }
    }
}

// Each series' coverage is gathered first; a series drawn later hides the earlier
// ones where it covers them, so where curves coincide the top one shows its own colour.
void Chart::PaintSeries(Canvas& canvas, const Layout& l) {
    // With ClipPoints off, curves may draw over the margins and labels.
    const Rect clip = ClipPoints ? Rect::Intersect(canvas.Clip, l.Plot) : canvas.Clip;
    const Rect area = Rect::Intersect(clip, canvas.Target.Bounds());
    std::vector<const LineSeries*> shown;
    std::vector<Coverage> inks;
    std::vector<PointF> run;
    for (const auto& s : series) {
        if (!s->Visible()) continue;
        shown.push_back(s.get());
        // There is one Coverage per visible series, so `shown` and `inks` stay index-aligned.
        Coverage& ink = inks.emplace_back(area);
        run.clear();
        auto flush = [&] {
            SnapLevelStretches(run, LineWidth);
            AddWidePolyline(ink, run, LineWidth);
            run.clear();
        };
        for (std::size_t i = 0; i < s->Count(); ++i) {
            const PointF pt{l.X.ToPixel(s->XValue(i)), l.Y.ToPixel(s->YValue(i))};
            // A point whose pixel position is not finite ends the current run, so the curve shows
            // a gap there instead of a line towards it.
            if (std::isfinite(pt.X) && std::isfinite(pt.Y))
                run.push_back(pt);
            else
                flush();
        }
        flush();
    }
    for (std::size_t i = 0; i < inks.size(); ++i) {
        // Each series loses what any later series covers. With three series, the first loses what
        // the second and third cover, the second loses what the third covers, and the third loses
        // nothing.
        for (std::size_t j = i + 1; j < inks.size(); ++j) inks[i].Remove(inks[j]);
        inks[i].Apply(canvas.Target, shown[i]->SeriesColor, clip);
    }
}

std::vector<std::string> Chart::TitleLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = Title.find('\n', start);
        // "a\nb" gives two lines, and a trailing break adds an empty last line.
        lines.push_back(Title.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

void Chart::PaintLegend(Canvas& canvas, const Layout& l) {
    std::vector<const LineSeries*> shown;
    int widest = 0;
    for (const auto& s : series)
        if (s->Visible()) {
            shown.push_back(s.get());
            widest = std::max(widest, TextWidth(s->Title, LegendFont));
        }
    if (shown.empty()) return;
    // The colour stroke is two line heights long. With 12-pixel lines it is 24 pixels, and the box
    // is 4+24+4+widest+4 wide.
    const int line = MetricsOf(LegendFont).LineHeight(), pad = 4, stroke = 2 * line;
    const int w = pad + stroke + pad + widest + pad, h = pad + int(shown.size()) * line + pad;
    // The box hangs `pad` pixels in from the plot's top right corner.
    const Rect box{l.Plot.Right - pad - w, l.Plot.Top + pad, l.Plot.Right - pad, l.Plot.Top + pad + h};
    Bitmap& b = canvas.Target;
    FillRect(b, box, LegendColor, canvas.Clip);
    FrameRect(b, box, LegendFrameColor, canvas.Clip);
    int y = box.Top + pad;
    for (const LineSeries* s : shown) {
        const int middle = y + line / 2;
        const int thick = std::max(LineWidth, 1);
        // The stroke is centred on the text line and is at least one pixel thick.
        FillRect(b, {box.Left + pad, middle - thick / 2, box.Left + pad + stroke, middle - thick / 2 + thick},
                 s->SeriesColor, canvas.Clip);
        canvas.Glyphs.DrawText(b, box.Left + pad + stroke + pad, y, s->Title, LegendFont, canvas.Clip);
        y += line;
    }
}

void Chart::ZoomRect(const Rect& area) {
    const Layout l = ComputeLayout();
    // State is saved only on the first zoom, so after several zooms UndoZoom still returns to the
    // ranges from before any of them.
    if (!zoomed) {
        savedBottom = BottomAxis.Save();
        savedLeft = LeftAxis.Save();
        zoomed = true;
    }
    const double x0 = l.X.ToValue(area.Left), x1 = l.X.ToValue(area.Right);
    // Pixel rows grow downward, so the low y value comes from the area's bottom edge; min and max
    // make the order of the corners irrelevant.
    const double y0 = l.Y.ToValue(area.Bottom), y1 = l.Y.ToValue(area.Top);
    BottomAxis.SetMinMax(std::min(x0, x1), std::max(x0, x1));
    LeftAxis.SetMinMax(std::min(y0, y1), std::max(y0, y1));
    if (OnZoom) OnZoom(*this);
}

void Chart::UndoZoom() {
    if (zoomed) {
        zoomed = false;
        BottomAxis.Restore(savedBottom);
        LeftAxis.Restore(savedLeft);
    }
    // OnUndoZoom is raised even when there was no zoom to undo.
    if (OnUndoZoom) OnUndoZoom(*this);
}

void Chart::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    Control::MouseDown(button, shift, x, y);
    // A press during a drag leaves that drag alone, though Control still receives the press.
    if (drag != Drag::None) return;
    // x and y arrive relative to the control and are kept in form coordinates, like the layout.
    dragX = dragToX = Left() + x;
    dragY = dragToY = Top() + y;
    if (button == MouseButton::Left && ZoomEnabled) drag = Drag::Zoom;
    if (button == MouseButton::Right && PanningEnabled) {
        drag = Drag::Pan;
        // The scale at the press is kept, and each move is measured from it rather than from the
        // already shifted axis.
        panStart = ComputeLayout().Y;
    }
}

void Chart::MouseMove(ShiftState shift, int x, int y) {
    Control::MouseMove(shift, x, y);
    if (drag == Drag::Zoom) {
        dragToX = Left() + x;
        dragToY = Top() + y;
        Repaint();
    } else if (drag == Drag::Pan) {
        // The value under the pointer at the press follows the pointer.
        const double dy = double(Top() + y) - dragY;
        // Dragging 10 pixels down sets the range to the values that were 10 pixels higher, so the
        // curves move down with the pointer.
        const double low = panStart.ToValue(panStart.FirstPixel - dy);
        const double high = panStart.ToValue(panStart.LastPixel - dy);
        LeftAxis.SetMinMax(std::min(low, high), std::max(low, high));
    }
}

void Chart::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    Control::MouseUp(button, shift, x, y);
    if (drag == Drag::Zoom && button == MouseButton::Left) {
        drag = Drag::None;
        Repaint();
        // The differences are taken in long long so that extreme coordinates cannot overflow int.
        const long long dx = (long long)Left() + x - dragX, dy = (long long)Top() + y - dragY;
        // A drag shorter than the minimum in either direction only ends the drag.
        if (std::llabs(dx) > ZoomMinimumPixels && std::llabs(dy) > ZoomMinimumPixels) {
            // Only a drag towards the lower right zooms; a drag in any of the other three
            // directions undoes the zoom.
            if (dx > 0 && dy > 0)
                ZoomRect({dragX, dragY, Left() + x, Top() + y});
            else
                UndoZoom();
        }
    } else if (drag == Drag::Pan && button == MouseButton::Right) {
        // A pan ends only when the right button is released, and a left release leaves it running.
        drag = Drag::None;
    }
}

}  // namespace gui

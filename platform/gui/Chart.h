// A line chart: a bottom and a left axis, line series, zooming with the left
// button, vertical panning with the right button, undo of the zoom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/ChartAxis.h"
#include "platform/gui/Control.h"
#include "platform/gui/LineSeries.h"

namespace gui {

class Chart : public Control {
public:
    Chart();

    ChartAxis BottomAxis{*this, true};
    ChartAxis LeftAxis{*this, false};

    // Appearance; shown at the next repaint.
    gui::Color Color = clSilver;                                           // the panel
    gui::Color BackWallColor = clWhite;                                    // behind the curves
    int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;  // pixels
    // Width of the curves in whole pixels.
    int LineWidth = 1;
    // Curves are limited to the plotting rectangle, or else only to the chart.
    bool ClipPoints = true;
    std::string Title;  // centred above the plot; a line break starts another line
    bool TitleVisible = false;
    Font TitleFont{"Arial", 11, clBlack, false};
    // A legend in the plot's upper right corner: a stroke of each visible
    // series' colour and its title.
    bool LegendVisible = false;
    Font LegendFont{"Arial", 9, clBlack, false};
    gui::Color LegendColor = clWhite;       // its background
    gui::Color LegendFrameColor = clBlack;  // its frame

    // Room reserved in each series created from now on.
    std::size_t DefaultCapacity = 300;
    LineSeries& AddSeries(const std::string& title, gui::Color color);
    std::size_t SeriesCount() const { return series.size(); }
    // Series i in the order added; null past the last.
    LineSeries* Series(std::size_t i) { return i < series.size() ? series[i].get() : nullptr; }

    // Marks the chart for repainting.
    void Repaint() { Invalidate(); }

    // Zoom: a left drag of more than ZoomMinimumPixels both ways towards the lower
    // right zooms into the rectangle; any other such drag undoes the zoom.
    bool ZoomEnabled = true;
    int ZoomMinimumPixels = 16;
    gui::Color ZoomPenColor = clWhite;
    // Right drag shifts the left axis' range.
    bool PanningEnabled = true;
    std::function<void(Control&sender)> OnZoom, OnUndoZoom;
    // Called after the background, grids and axes, before the curves: what it
    // paints lies beneath the curves (a caption inside the plot, say).
    std::function<void(Canvas& canvas)> OnBeforeDrawSeries;
    bool Zoomed() const { return zoomed; }
    // Sets both axes to manual ranges; the ranges and modes before the first zoom are kept.
    void ZoomRect(const Rect& area);
    // Restores the kept ranges and modes if zoomed; raises OnUndoZoom in any case.
    void UndoZoom();

    // Set when an axis refused a range (never reported otherwise); cleared on request.
    bool RangeError() const { return rangeError; }
    void ClearRangeError() { rangeError = false; }
    void RaiseRangeError() { rangeError = true; }

    // Extent of the data along x or y over the visible series (positive values
    // only for a logarithmic axis); a fallback range without data.
    std::pair<double, double> DataRange(bool alongX, bool logarithmic) const;

    // Geometry in form coordinates.
    Rect PlotRect() const;
    AxisScale BottomScale() const;
    AxisScale LeftScale() const;

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void MouseMove(ShiftState shift, int x, int y) override;
    void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;

private:
    struct Layout {
        Rect Plot;
        AxisScale X, Y;
        AxisTicks XTicks, YTicks;
    };
    Layout ComputeLayout() const;
    void PaintAxes(Canvas& canvas, const Layout& layout);
    void PaintSeries(Canvas& canvas, const Layout& layout);
    void PaintLegend(Canvas& canvas, const Layout& layout);
    std::vector<std::string> TitleLines() const;

    std::vector<std::unique_ptr<LineSeries>> series;
    bool rangeError = false;
    bool zoomed = false;
    ChartAxis::State savedBottom{}, savedLeft{};

    enum class Drag { None, Zoom, Pan } drag = Drag::None;
    int dragX = 0, dragY = 0, dragToX = 0, dragToY = 0;  // form coordinates
    AxisScale panStart;
};

}  // namespace gui

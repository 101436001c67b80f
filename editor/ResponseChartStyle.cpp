/*
 * Applies the response chart's fixed look in one pass. Every pixel length goes through
 * artwork::Scaled, so margins, line width, ticks and label text grow with the editor size. The
 * frequency axis is pinned to the full range on a log scale, and the level axis to plus and minus
 * LevelLimit dB.
 */
#include "editor/ResponseChartStyle.h"

#include "editor/artwork/ScaledLength.h"
#include "model/ResponseRange.h"

namespace orvel {

void StyleResponseChart(gui::Chart& chart, int scale) {
    auto px = [scale](int length) { return artwork::Scaled(length, scale); };
    chart.Color = DisplayBackground;
    chart.BackWallColor = DisplayBackground;
    chart.MarginLeft = chart.MarginRight = chart.MarginBottom = 0;
    chart.MarginTop = px(5);
    chart.LineWidth = px(1);
    // ZoomMinimumPixels and, below, the level axis TickLength are scaled from their current
    // values, so styling one chart twice scales them twice.
    chart.ZoomMinimumPixels = px(chart.ZoomMinimumPixels);
    chart.ClipPoints = false;
    chart.Title = "Frequency Response";
    chart.TitleVisible = false;

    // Both axes share one label font; at scale 150 its 9 pixels become (9 * 150 + 50) / 100 = 14.
    const gui::Font labels{"Arial", px(9), gui::clInfoBk, false};
    gui::ChartAxis& x = chart.BottomAxis;
    x.SetLogarithmic(true);
    x.SetAutomatic(false);
    x.SetMinMax(FullRangeMinHz, FullRangeMaxHz);
    x.AxisColor = x.GridColor = gui::Rgb(90, 90, 90);
    x.GridVisible = true;
    x.MinorGridVisible = true;
    x.MinorGridColor = gui::Rgb(60, 60, 60);
    x.MinorTickCount = 8;
    // The minor ticks are hidden, so the eight minor divisions show only as the darker minor grid.
    x.MinorTicksVisible = false;
    x.TickLength = px(2);
    x.TickInnerLength = 0;
    x.LabelsFont = labels;
    x.LabelsMultiLine = true;

    gui::ChartAxis& y = chart.LeftAxis;
    // The level axis starts fixed; ResponseDisplay::AutoScaleClick later switches it between fixed
    // and automatic.
    y.SetAutomatic(false);
    y.SetMinMax(-LevelLimit, LevelLimit);
    y.AxisColor = gui::Rgb(90, 90, 90);
    y.TickLength = px(y.TickLength);
    y.Increment = 1;
    y.LabelsFont = labels;
    y.GridVisible = true;
    y.GridColor = gui::Rgb(70, 70, 70);
    y.MinorGridVisible = true;
    y.MinorGridColor = gui::Rgb(40, 40, 40);
    y.MinorTickCount = 1;
    y.MinorTicksVisible = false;
}

}  // namespace orvel

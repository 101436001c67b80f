// The line chart: zoom and its undo, the 16-pixel and direction rules, panning,
// range checks, automatic ranges, drawing of the curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/gui/Chart.h"
#include "platform/gui/Form.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

struct ResponseChart : ::testing::Test {
    Form form{645, 478};
    Chart& chart = form.Add<Chart>();
    int zooms = 0, undos = 0;

    ResponseChart() {
        chart.SetBounds(14, 68, 550, 106);
        chart.MarginTop = 5;
        chart.Color = chart.BackWallColor = Rgb(17, 17, 17);
        chart.BottomAxis.SetLogarithmic(true);
        chart.BottomAxis.SetMinMax(10, 20000);
        chart.LeftAxis.SetMinMax(-20.1, 20.1);
        chart.LeftAxis.Increment = 1;
        chart.OnZoom = [this](Control&) { ++zooms; };
        chart.OnUndoZoom = [this](Control&) { ++undos; };
    }
    void Drag(MouseButton button, int x0, int y0, int x1, int y1) {
        const ShiftState held = button == MouseButton::Left ? ssLeft : ssRight;
        form.MouseDown(button, held, x0, y0);
        form.MouseMove(held, (x0 + x1) / 2, (y0 + y1) / 2);
        form.MouseMove(held, x1, y1);
        form.MouseUp(button, 0, x1, y1);
    }
    // The frequency at pixel column x and the level at pixel row y before any zoom:
    // 10 Hz at the plot's first column, 20 kHz at its last, logarithmic between;
    // +20.1 at the first row, -20.1 at the last, linear between.
    double FrequencyAt(int x) const {
        const Rect p = chart.PlotRect();
        return 10 * std::pow(2000.0, double(x - p.Left) / (p.Width() - 1));
    }
    double LevelAt(int y) const {
        const Rect p = chart.PlotRect();
        return 20.1 - 40.2 * double(y - p.Top) / (p.Height() - 1);
    }
    void ExpectRanges(double xMin, double xMax, double yMin, double yMax) {
        EXPECT_NEAR(chart.BottomAxis.Minimum() / xMin, 1, 1e-9);
        EXPECT_NEAR(chart.BottomAxis.Maximum() / xMax, 1, 1e-9);
        EXPECT_NEAR(chart.LeftAxis.Minimum(), yMin, 1e-9);
        EXPECT_NEAR(chart.LeftAxis.Maximum(), yMax, 1e-9);
    }
};

}  // namespace

TEST_F(ResponseChart, PlotAreaLeavesRoomForLabelsInsideTheChart) {
    const Rect p = chart.PlotRect();
    EXPECT_EQ(p.Top, 68 + 5);
    EXPECT_EQ(p.Right, 14 + 550);
    EXPECT_GT(p.Left, 14);
    EXPECT_LT(p.Bottom, 68 + 106);
    EXPECT_GT(p.Width(), 450);
    EXPECT_GT(p.Height(), 60);
}

TEST_F(ResponseChart, DragTowardsLowerRightZoomsIntoTheRectangle) {
    const int x0 = 150, y0 = 90, x1 = 400, y1 = 150;
    const double f0 = FrequencyAt(x0), f1 = FrequencyAt(x1), top = LevelAt(y0), bottom = LevelAt(y1);
    Drag(MouseButton::Left, x0, y0, x1, y1);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(undos, 0);
    EXPECT_TRUE(chart.Zoomed());
    ExpectRanges(f0, f1, bottom, top);
    EXPECT_FALSE(chart.BottomAxis.Automatic());
    EXPECT_FALSE(chart.LeftAxis.Automatic());
    EXPECT_FALSE(chart.RangeError());
}

TEST_F(ResponseChart, ZoomReachesPastTheAxisWhenReleasedBeyondTheChart) {
    // Released right of the chart and below it: the pointer stays with the chart, and the
    // new range runs past 20 kHz and below -20.1 dB as the scales extend.
    const double f0 = FrequencyAt(500), f1 = FrequencyAt(630), bottom = LevelAt(200), top = LevelAt(100);
    Drag(MouseButton::Left, 500, 100, 630, 200);
    EXPECT_EQ(zooms, 1);
    EXPECT_GT(chart.BottomAxis.Maximum(), 20000);
    ExpectRanges(f0, f1, bottom, top);
}

TEST_F(ResponseChart, GesturesFollowTheSixteenPixelAndDirectionRules) {
    enum Outcome { Nothing, Zoom, Undo };
    const struct {
        int dx, dy;
        Outcome outcome;
    } cases[] = {
        {17, 17, Zoom},    {200, 40, Zoom},    {16, 40, Nothing},  {40, 16, Nothing},
        {16, 16, Nothing}, {-16, 40, Nothing}, {40, -16, Nothing}, {-17, 17, Undo},
        {17, -17, Undo},   {-200, -40, Undo},  {0, 0, Nothing},
    };
    for (const auto& c : cases) {
        // Start from a zoom in force, so that an undo shows.
        chart.UndoZoom();
        Drag(MouseButton::Left, 100, 80, 450, 160);
        const double xMin = chart.BottomAxis.Minimum(), xMax = chart.BottomAxis.Maximum();
        const double yMin = chart.LeftAxis.Minimum(), yMax = chart.LeftAxis.Maximum();
        zooms = undos = 0;
        const int x0 = c.dx < 0 ? 400 : 200, y0 = c.dy < 0 ? 160 : 100;
        Drag(MouseButton::Left, x0, y0, x0 + c.dx, y0 + c.dy);
        EXPECT_EQ(zooms, c.outcome == Zoom) << c.dx << "," << c.dy;
        EXPECT_EQ(undos, c.outcome == Undo) << c.dx << "," << c.dy;
        if (c.outcome == Nothing) {
            EXPECT_TRUE(chart.Zoomed());
            ExpectRanges(xMin, xMax, yMin, yMax);
        } else if (c.outcome == Undo) {
            EXPECT_FALSE(chart.Zoomed());
            ExpectRanges(10, 20000, -20.1, 20.1);
        } else {
            EXPECT_LT(chart.BottomAxis.Maximum() - chart.BottomAxis.Minimum(), xMax - xMin);
        }
    }
}

TEST_F(ResponseChart, UndoRestoresTheRangesAndModesFromBeforeTheFirstZoom) {
    chart.LeftAxis.SetAutomatic(true);
    auto& s = chart.AddSeries("Left", Rgb(0, 200, 0));
    s.AddXY(100, -3);
    s.AddXY(1000, 7);
    Drag(MouseButton::Left, 100, 80, 450, 160);
    Drag(MouseButton::Left, 200, 90, 300, 150);  // a zoom within the zoom
    EXPECT_EQ(zooms, 2);
    EXPECT_FALSE(chart.LeftAxis.Automatic());
    chart.UndoZoom();
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(chart.LeftAxis.Automatic());
    EXPECT_FALSE(chart.BottomAxis.Automatic());
    ExpectRanges(10, 20000, -3, 7);
    // Without a zoom in force an undo changes nothing and still raises the event.
    chart.UndoZoom();
    EXPECT_EQ(undos, 2);
    ExpectRanges(10, 20000, -3, 7);
}

TEST_F(ResponseChart, RightDragPansTheLevelAxisOnly) {
    // The value under the pointer follows it: dragging down by one pixel raises both ends
    // by one pixel's worth of level; an automatic axis becomes manual.
    const Rect p = chart.PlotRect();
    const double perPixel = 40.2 / (p.Height() - 1);
    auto& s = chart.AddSeries("Left", Rgb(0, 200, 0));
    s.AddXY(100, -20.1);
    s.AddXY(1000, 20.1);
    chart.LeftAxis.SetAutomatic(true);
    Drag(MouseButton::Right, 300, 100, 340, 110);  // 10 down, 40 across (ignored)
    ExpectRanges(10, 20000, -20.1 + 10 * perPixel, 20.1 + 10 * perPixel);
    Drag(MouseButton::Right, 300, 120, 300, 90);  // 30 up
    ExpectRanges(10, 20000, -20.1 - 20 * perPixel, 20.1 - 20 * perPixel);
    EXPECT_FALSE(chart.LeftAxis.AutomaticMinimum());
    EXPECT_FALSE(chart.LeftAxis.AutomaticMaximum());
    EXPECT_EQ(zooms + undos, 0);
    EXPECT_FALSE(chart.Zoomed());
}

TEST_F(ResponseChart, RangeChecksRefuseAMinimumAboveTheMaximumAndViceVersa) {
    const struct {
        bool setMinimum;
        double value;
        bool accepted;
    } cases[] = {
        {true, 20.1, true},
        {true, 20.2, false},
        {false, -20.1, true},
        {false, -20.2, false},
        {true, std::numeric_limits<double>::quiet_NaN(), false},
        {false, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        chart.LeftAxis.SetMinMax(-20.1, 20.1);
        chart.ClearRangeError();
        const bool ok =
            c.setMinimum ? chart.LeftAxis.SetMinimum(c.value) : chart.LeftAxis.SetMaximum(c.value);
        EXPECT_EQ(ok, c.accepted) << c.value;
        EXPECT_EQ(chart.RangeError(), !c.accepted) << c.value;
        if (!c.accepted) ExpectRanges(10, 20000, -20.1, 20.1);
    }
    EXPECT_FALSE(chart.LeftAxis.SetMinMax(5, 4));
    // Going back to the fixed range from above or below: the maximum first when the
    // minimum is below the new maximum, else the minimum first; never an error.
    for (auto [lo, hi] : {std::pair{30.0, 50.0}, {-100.0, -50.0}, {-3.0, 4.0}}) {
        chart.LeftAxis.SetMinMax(lo, hi);
        chart.ClearRangeError();
        if (chart.LeftAxis.Minimum() < 20.1) {
            chart.LeftAxis.SetMaximum(20.1);
            chart.LeftAxis.SetMinimum(-20.1);
        } else {
            chart.LeftAxis.SetMinimum(-20.1);
            chart.LeftAxis.SetMaximum(20.1);
        }
        EXPECT_FALSE(chart.RangeError()) << lo;
        ExpectRanges(10, 20000, -20.1, 20.1);
    }
}

TEST_F(ResponseChart, AutomaticRangeFollowsTheData) {
    auto& a = chart.AddSeries("Left", Rgb(0, 200, 0));
    auto& b = chart.AddSeries("Right", Rgb(255, 0, 0));
    chart.LeftAxis.SetAutomatic(true);
    a.AddXY(20, 4.5);
    a.AddXY(200, -6.25);
    b.AddXY(50, 11);
    b.AddXY(60, std::numeric_limits<double>::quiet_NaN());  // not data
    EXPECT_EQ(chart.LeftAxis.Minimum(), -6.25);
    EXPECT_EQ(chart.LeftAxis.Maximum(), 11);
    b.Clear();
    EXPECT_EQ(chart.LeftAxis.Maximum(), 4.5);
    chart.LeftAxis.SetAutomaticMinimum(false);  // one end manual, the other automatic
    chart.LeftAxis.SetMinimum(-1);
    EXPECT_EQ(chart.LeftAxis.Minimum(), -1);
    EXPECT_EQ(chart.LeftAxis.Maximum(), 4.5);
}

TEST_F(ResponseChart, DrawsCurvesGridAndLabelsInTheirColours) {
    chart.BottomAxis.GridColor = Rgb(90, 90, 90);
    chart.BottomAxis.MinorGridVisible = true;
    chart.BottomAxis.MinorGridColor = Rgb(60, 60, 60);
    chart.BottomAxis.MinorTickCount = 8;
    chart.LeftAxis.GridVisible = false;
    chart.BottomAxis.LabelsFont.Color = clInfoBk;
    auto& s = chart.AddSeries("Left", Rgb(0, 200, 0));
    for (int i = 0; i < 300; ++i) s.AddXY(10 * std::pow(2000.0, i / 299.0), 0);
    form.Paint();
    const Bitmap& b = form.Canvas();
    const Rect p = chart.PlotRect();
    // The flat 0 dB curve lies on the middle row of the plot (it may share it with its neighbour).
    const double row = p.Top + (p.Height() - 1) / 2.0;
    int onCurve = 0;
    for (int x = p.Left + 5; x < p.Right - 5; ++x)
        onCurve +=
            GreenOf(b.Pixel(x, int(std::floor(row)))) + GreenOf(b.Pixel(x, int(std::ceil(row)))) >= 190;
    EXPECT_EQ(onCurve, p.Width() - 10);
    // Grid columns at 100 Hz (major) and 200 Hz (minor), where the log scale puts them.
    auto column = [&](double f) {
        return int(std::lround(p.Left + std::log(f / 10) / std::log(2000.0) * (p.Width() - 1)));
    };
    EXPECT_EQ(b.Pixel(column(100), p.Top + 3), Rgb(90, 90, 90));
    EXPECT_EQ(b.Pixel(column(200), p.Top + 3), Rgb(60, 60, 60));
    EXPECT_EQ(b.Pixel((column(100) + column(200)) / 2, p.Top + 3), Rgb(17, 17, 17));
    // Labels below the plot.
    EXPECT_GT(guitest::CountNot(b, {p.Left, p.Bottom + 2, p.Right, 68 + 106}, Rgb(17, 17, 17)), 50);
}

// A flat curve LineWidth pixels wide covers that many whole rows in its exact
// colour, centred on its level to within half a pixel, with nothing above or below.
TEST_F(ResponseChart, WideFlatCurveCoversWholeRowsInItsColour) {
    chart.BottomAxis.GridVisible = chart.BottomAxis.MinorGridVisible = false;
    chart.LeftAxis.GridVisible = chart.LeftAxis.MinorGridVisible = false;
    const Color green = Rgb(0, 200, 0), back = Rgb(17, 17, 17);
    auto& s = chart.AddSeries("Left", green);
    for (int width : {1, 2, 3, 4}) {
        SCOPED_TRACE(width);
        chart.LineWidth = width;
        for (double level : {0.0, 5.3}) {
            s.Clear();
            for (int i = 0; i < 300; ++i) s.AddXY(10 * std::pow(2000.0, i / 299.0), level);
            form.Paint();
            const Bitmap& b = form.Canvas();
            const Rect p = chart.PlotRect();
            // The level's row, counted as LevelAt counts them: +20.1 at the top row, -20.1 at the bottom.
            const double row = p.Top + (20.1 - level) / 40.2 * (p.Height() - 1);
            for (int x : {p.Left + 40, (p.Left + p.Right) / 2, p.Right - 40}) {
                std::vector<int> rows;
                for (int y = p.Top; y < p.Bottom - 1; ++y) {  // the last row is the axis
                    const Color c = b.Pixel(x, y);
                    if (c == green)
                        rows.push_back(y);
                    else
                        EXPECT_EQ(c, back) << "x " << x << " y " << y;
                }
                ASSERT_EQ(int(rows.size()), width) << "x " << x;
                EXPECT_EQ(rows.back() - rows.front(), width - 1) << "the rows are next to each other";
                EXPECT_LE(std::abs((rows.front() + rows.back()) / 2.0 - row), 0.5) << "x " << x;
            }
        }
    }
}

TEST_F(ResponseChart, BadDataAndRangesDoNoHarm) {
    auto& s = chart.AddSeries("Left", Rgb(0, 200, 0));
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    for (double y : {1.0, nan, 2.0, inf, -inf, 1e300, -1e300, 3.0}) s.AddXY(100, y);
    s.AddXY(-5, 0);  // not on a logarithmic axis
    s.AddXY(nan, 0);
    EXPECT_EQ(chart.Series(0), &s);
    EXPECT_EQ(chart.Series(1), nullptr);
    EXPECT_TRUE(std::isnan(s.YValue(s.Count())));
    form.Paint();
    chart.LeftAxis.SetAutomatic(true);
    chart.BottomAxis.SetAutomatic(true);
    form.Paint();
    chart.BottomAxis.SetMinMax(-10, 0);  // a logarithmic axis over non-positive values
    chart.LeftAxis.SetMinMax(5, 5);      // an empty range
    form.Paint();
    Drag(MouseButton::Left, 100, 80, 450, 160);
    Drag(MouseButton::Right, 300, 100, 300, 400);
    chart.SetBounds(14, 68, 3, 2);  // too small for a plot
    form.Paint();
    SUCCEED();
}

// One axis of a line chart: its range (manual or following the data), its
// scale (linear or logarithmic), and how its line, grid, ticks and labels look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Font.h"

namespace gui {

class Chart;

// A value range mapped onto a run of pixels (first pixel for Low, last for High).
struct AxisScale {
    double Low = 0, High = 1;
    bool Logarithmic = false;
    double FirstPixel = 0, LastPixel = 1;

    double ToPixel(double value) const;
    double ToValue(double pixel) const;
};

// Tick values of an axis over a range: labelled major ticks and the minor ones between.
struct AxisTicks {
    std::vector<double> Major, Minor;
};

class ChartAxis {
public:
    ChartAxis(Chart& chart, bool horizontal);
    ChartAxis(const ChartAxis&) = delete;
    ChartAxis& operator=(const ChartAxis&) = delete;

    // Appearance; the chart shows changes at its next repaint.
    bool Visible = true;
    Color AxisColor = Rgb(128, 128, 128);
    bool GridVisible = true;
    Color GridColor = Rgb(128, 128, 128);
    bool MinorGridVisible = false;
    Color MinorGridColor = Rgb(64, 64, 64);
    int MinorTickCount = 3;  // minor divisions between two major ticks
    bool MinorTicksVisible = true;
    int MinorTickLength = 2;
    int TickLength = 4;       // outward, in pixels
    int TickInnerLength = 0;  // inward, in pixels
    bool LabelsVisible = true;
    Font LabelsFont{"Arial", 9, clBlack, false};
    bool LabelsMultiLine = false;  // a label is broken into lines at its blanks
    // Smallest step between labelled values on a linear axis (0: chosen freely). The
    // step grows (x2, x5, x10 ...) where labels would crowd.
    double Increment = 0;
    // Text of a label; by default the value with up to three decimals.
    std::function<std::string(double value)> LabelText;
    // Least distance between two labels, in pixels (0: the labels' own size).
    int LabelSpacing = 0;
    // The axis' title ("Frequency (Hz)"): centred below the bottom axis' labels,
    // or above the left axis, beginning at the chart's left edge.
    std::string Title;
    bool TitleVisible = false;
    Font TitleFont{"Arial", 9, clBlack, false};

    bool Logarithmic() const { return logarithmic; }
    void SetLogarithmic(bool value);

    // The range in force: the set values, or the data's extent for an automatic end.
    double Minimum() const;
    double Maximum() const;
    // Refused (false, and the chart's range error raised) for a minimum above the
    // current maximum, a maximum below the current minimum, or a value that is not finite.
    bool SetMinimum(double value);
    bool SetMaximum(double value);
    // Both ends at once, manual; refused when min > max or either is not finite.
    bool SetMinMax(double min, double max);

    bool Automatic() const { return automaticMinimum && automaticMaximum; }
    void SetAutomatic(bool value);
    bool AutomaticMinimum() const { return automaticMinimum; }
    bool AutomaticMaximum() const { return automaticMaximum; }
    void SetAutomaticMinimum(bool value);
    void SetAutomaticMaximum(bool value);

    // Ticks over the range low..high drawn on `pixels` pixels, thinned so that
    // labels `labelSpace` pixels long (along the axis) do not crowd.
    AxisTicks Ticks(double low, double high, double pixels, int labelSpace) const;
    std::string Label(double value) const;
    // Lines of a label as drawn.
    std::vector<std::string> LabelLines(double value) const;

    // What a zoom saves and its undo restores.
    struct State {
        double Min, Max;
        bool AutoMin, AutoMax;
    };
    State Save() const { return {min, max, automaticMinimum, automaticMaximum}; }
    void Restore(const State& state);

private:
    void Changed();
    bool Refuse();

    Chart& chart;
    bool horizontal;
    bool logarithmic = false;
    double min = 0, max = 100;
    bool automaticMinimum = false, automaticMaximum = false;
};

}  // namespace gui

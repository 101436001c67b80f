// A line series of a chart: points (x, y) in the order added, drawn as one
// polyline in the series colour.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/gui/Color.h"

namespace gui {

class Chart;

class LineSeries {
public:
    LineSeries(Chart& chart, std::string title, Color color, std::size_t capacity);
    LineSeries(const LineSeries&) = delete;
    LineSeries& operator=(const LineSeries&) = delete;

    std::string Title;
    Color SeriesColor;
    bool Visible() const { return visible; }
    void SetVisible(bool value);

    // Removes every point; the reserved room stays.
    void Clear();
    // Appends a point; the chart repaints. Points that are not finite break the line.
    void AddXY(double x, double y);
    std::size_t Count() const { return xs.size(); }
    // Values of point i; NaN past the last point.
    double XValue(std::size_t i) const { return i < xs.size() ? xs[i] : NaN; }
    double YValue(std::size_t i) const { return i < ys.size() ? ys[i] : NaN; }
    void Reserve(std::size_t capacity);

private:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    Chart& chart;
    bool visible = true;
    std::vector<double> xs, ys;
};

}  // namespace gui

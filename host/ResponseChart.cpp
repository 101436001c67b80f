/*
 * Draws a measured response as a PNG. The chart is built in an off-screen form with the editor's
 * style and a title, axis titles and a legend. Its level range is either the fixed range given or
 * the one LevelRange derives. Each plug-in output becomes one line series over the frequency grid,
 * and the painted canvas is then encoded.
 */
#include "host/ResponseChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "editor/ResponseChartStyle.h"
#include "platform/gui/Form.h"
#include "platform/gui/Png.h"

namespace vst2host {
namespace {

constexpr int kWidth = 900, kHeight = 480;
// Labels on the level axis lie at least this far apart (pixels).
constexpr int kLevelLabelSpacing = 28;

// Colours for outputs beyond the editor's two.
constexpr gui::Color kMoreColors[] = {gui::Rgb(80, 160, 255), gui::Rgb(255, 200, 0), gui::Rgb(220, 80, 255),
                                      gui::Rgb(0, 220, 220)};

// The editor's colours come first, then the extra colours cycle. For example, channel editor + 5
// takes kMoreColors[1].
gui::Color CurveColor(size_t channel) {
    constexpr size_t editor = std::size(orvel::CurveColors);
    if (channel < editor) return orvel::CurveColors[channel];
    return kMoreColors[(channel - editor) % std::size(kMoreColors)];
}

// "20", "500", "1k", "2.5k", "20k"
std::string FrequencyLabel(double hz) {
    char text[32];
    // Values are rounded to tenths and %g drops trailing zeros. For example, 1000 gives "1k", 2500
    // gives "2.5k" and 12345 gives "12.3k".
    if (hz >= 1000.0)
        std::snprintf(text, sizeof text, "%gk", std::round(hz / 100.0) / 10.0);
    else
        std::snprintf(text, sizeof text, "%g", std::round(hz * 10.0) / 10.0);
    return text;
}

}  // namespace

// Collects the lowest and highest finite level over all outputs, skipping infinities and NaN.
std::pair<double, double> LevelRange(const MeasuredResponse& response) {
    double lo = INFINITY, hi = -INFINITY;
    for (const auto& levels : response.dB)
        for (double v : levels)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    const double limit = orvel::LevelLimit;
    // !(lo <= hi) holds when no level was finite, since lo then stays +∞.
    if (!(lo <= hi) || (lo >= -limit && hi <= limit)) return {-limit, limit};
    // For example, with levels from -40.2 to 6.1: top = 5 × ceil(9.1 / 5) = 10 and bottom = 5 ×
    // floor(-43.2 / 5) = -45. Neither is cut by kDeepest or kLowest, so the range is -45..10.
    const double top = std::max(5.0 * std::ceil((hi + 3.0) / 5.0), 5.0);
    double bottom = std::min(5.0 * std::floor((lo - 3.0) / 5.0), -5.0);
    bottom = std::max({bottom, top - kDeepest, kLowest});
    return {bottom, top};
}

std::vector<std::uint8_t> ResponsePng(const MeasuredResponse& response, const ChartOptions& options) {
    gui::Form form(kWidth, kHeight);
    gui::Chart& chart = form.Add<gui::Chart>();
    chart.SetBounds(0, 0, kWidth, kHeight);
    orvel::StyleResponseChart(chart);
    chart.MarginLeft = 8;
    chart.MarginRight = 16;
    chart.MarginTop = 8;
    chart.MarginBottom = 6;
    // Curves stay inside the plot: a level below the range runs off its bottom.
    chart.ClipPoints = true;
    const gui::Color text = gui::Rgb(220, 220, 220);
    chart.Title = options.title;
    chart.TitleVisible = !options.title.empty();
    chart.TitleFont = {"Arial", 12, text, false};
    chart.LegendVisible = true;
    chart.LegendFont = {"Arial", 10, text, false};
    chart.LegendColor = orvel::DisplayBackground;
    chart.LegendFrameColor = gui::Rgb(90, 90, 90);

    gui::ChartAxis& x = chart.BottomAxis;
    // The grid must be non-empty; its first and last points bound the frequency axis.
    x.SetMinMax(response.hz.front(), response.hz.back());
    x.LabelsMultiLine = false;
    x.LabelText = FrequencyLabel;
    x.Title = "Frequency (Hz)";
    x.TitleVisible = true;
    x.TitleFont = {"Arial", 10, text, false};

    gui::ChartAxis& y = chart.LeftAxis;
    // A fixed range is used exactly as given, without the rounding LevelRange applies.
    const auto [low, high] = options.fixedRange ? std::pair{options.low, options.high} : LevelRange(response);
    y.SetMinMax(low, high);
    y.LabelSpacing = kLevelLabelSpacing;
    y.LabelText = [](double v) {
        char t[32];
        // Values are rounded to tenths with an explicit sign. A value that rounds to zero, such as
        // -0.04, would print "-0" and is shown as "0".
        std::snprintf(t, sizeof t, "%+g", std::round(v * 10.0) / 10.0);
        return std::string(t == std::string("+0") || t == std::string("-0") ? "0" : t);
    };
    y.Title = "Level (dB)";
    y.TitleVisible = true;
    y.TitleFont = {"Arial", 10, text, false};

    for (size_t c = 0; c < response.dB.size(); ++c) {
        gui::LineSeries& s = chart.AddSeries("Output " + std::to_string(c + 1), CurveColor(c));
        for (size_t i = 0; i < response.hz.size(); ++i) s.AddXY(response.hz[i], response.dB[c][i]);
    }
    // Paint draws the whole form onto its canvas, which EncodePng then turns into bytes.
    form.Paint();
    return gui::EncodePng(form.Canvas());
}

}  // namespace vst2host

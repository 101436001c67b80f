#include "host/ResponseChart.h"

#include <cmath>
#include <iterator>
#include <string>

#include "editor/ResponseChartStyle.h"
#include "platform/gui/Form.h"
#include "platform/gui/Png.h"

namespace vst2host {
namespace {

constexpr int kWidth = 800, kHeight = 360;

// Colours for outputs beyond the editor's two.
constexpr gui::Color kMoreColors[] = {gui::Rgb(80, 160, 255), gui::Rgb(255, 200, 0), gui::Rgb(220, 80, 255),
                                      gui::Rgb(0, 220, 220)};

gui::Color CurveColor(size_t channel) {
    constexpr size_t editor = std::size(orvel::CurveColors);
    if (channel < editor) return orvel::CurveColors[channel];
    return kMoreColors[(channel - editor) % std::size(kMoreColors)];
}

}  // namespace

std::vector<std::uint8_t> ResponsePng(const MeasuredResponse& response) {
    gui::Form form(kWidth, kHeight);
    gui::Chart& chart = form.Add<gui::Chart>();
    chart.SetBounds(0, 0, kWidth, kHeight);
    orvel::StyleResponseChart(chart);
    chart.MarginRight = 12;
    chart.MarginBottom = 4;
    chart.BottomAxis.SetMinMax(response.hz.front(), response.hz.back());
    // The editor's fixed scale while the curves fit in it, else the scale follows them.
    bool fits = true;
    for (const auto& levels : response.dB)
        for (double v : levels) fits = fits && std::fabs(v) <= orvel::LevelLimit;
    if (!fits) chart.LeftAxis.SetAutomatic(true);
    for (size_t c = 0; c < response.dB.size(); ++c) {
        gui::LineSeries& s = chart.AddSeries("Output " + std::to_string(c + 1), CurveColor(c));
        for (size_t i = 0; i < response.hz.size(); ++i) s.AddXY(response.hz[i], response.dB[c][i]);
    }
    form.Paint();
    return gui::EncodePng(form.Canvas());
}

}  // namespace vst2host

#include "platform/gui/ChartAxis.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/gui/Chart.h"

namespace gui {

namespace {

// Ticks further apart than this many are not generated (a range absurd for its pixels).
constexpr std::size_t MaxTicks = 2000;

double Transform(double v, bool log) { return log ? std::log10(std::max(v, 1e-300)) : v; }

// Pixels between neighbouring labels beyond the labels themselves.
constexpr int LabelGap = 4;

}  // namespace

double AxisScale::ToPixel(double value) const {
    const double lo = Transform(Low, Logarithmic), span = Transform(High, Logarithmic) - lo;
    if (!(span > 0) || !std::isfinite(span)) return (FirstPixel + LastPixel) / 2;
    return FirstPixel + (Transform(value, Logarithmic) - lo) / span * (LastPixel - FirstPixel);
}

double AxisScale::ToValue(double pixel) const {
    const double lo = Transform(Low, Logarithmic), span = Transform(High, Logarithmic) - lo;
    const double run = LastPixel - FirstPixel;
    if (!(span > 0) || !std::isfinite(span) || run == 0) return Low;
    const double t = lo + (pixel - FirstPixel) / run * span;
    return Logarithmic ? std::pow(10.0, t) : t;
}

ChartAxis::ChartAxis(Chart& owner, bool isHorizontal) : chart(owner), horizontal(isHorizontal) {}

void ChartAxis::Changed() { chart.Repaint(); }

bool ChartAxis::Refuse() {
    chart.RaiseRangeError();
    return false;
}

void ChartAxis::SetLogarithmic(bool value) {
    logarithmic = value;
    Changed();
}

double ChartAxis::Minimum() const {
    return automaticMinimum ? chart.DataRange(horizontal, logarithmic).first : min;
}
double ChartAxis::Maximum() const {
    return automaticMaximum ? chart.DataRange(horizontal, logarithmic).second : max;
}

bool ChartAxis::SetMinimum(double value) {
    if (!std::isfinite(value) || value > Maximum()) return Refuse();
    min = value;
    Changed();
    return true;
}

bool ChartAxis::SetMaximum(double value) {
    if (!std::isfinite(value) || value < Minimum()) return Refuse();
    max = value;
    Changed();
    return true;
}

bool ChartAxis::SetMinMax(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) return Refuse();
    min = low;
    max = high;
    automaticMinimum = automaticMaximum = false;
    Changed();
    return true;
}

void ChartAxis::SetAutomatic(bool value) {
    automaticMinimum = automaticMaximum = value;
    Changed();
}

void ChartAxis::SetAutomaticMinimum(bool value) {
    automaticMinimum = value;
    Changed();
}

void ChartAxis::SetAutomaticMaximum(bool value) {
    automaticMaximum = value;
    Changed();
}

void ChartAxis::Restore(const State& state) {
    min = state.Min;
    max = state.Max;
    automaticMinimum = state.AutoMin;
    automaticMaximum = state.AutoMax;
    Changed();
}

std::string ChartAxis::Label(double value) const {
    if (LabelText) return LabelText(value);
    if (std::abs(value) < 1e-9 * std::max(std::abs(Maximum()), std::abs(Minimum()))) value = 0;
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    if (error != std::errc()) return "";
    std::string s(text, end);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? std::string("0") : s;
}

std::vector<std::string> ChartAxis::LabelLines(double value) const {
    std::vector<std::string> lines;
    const std::string text = Label(value);
    if (!LabelsMultiLine) return {text};
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t blank = std::min(text.find(' ', start), text.size());
        if (blank > start) lines.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    if (lines.empty()) lines.push_back("");
    return lines;
}

namespace {

// Values m x 10^k for the mantissas given, from just below low to just above high.
std::vector<double> DecadeSteps(double low, double high, std::initializer_list<double> mantissas) {
    std::vector<double> values;
    const int first = int(std::floor(std::log10(low))) - 1, last = int(std::ceil(std::log10(high))) + 1;
    for (int k = first; k <= last && values.size() < MaxTicks; ++k)
        for (double m : mantissas) values.push_back(m * std::pow(10.0, k));
    return values;
}

// Keeps the values within low..high (with a little tolerance for rounding),
// plus one on either side for the minor ticks beyond the outer majors.
AxisTicks Split(const std::vector<double>& candidates, double low, double high, int minorCount) {
    AxisTicks ticks;
    const double tolerance = 1e-9 * std::max(std::abs(low), std::abs(high));
    std::size_t begin = candidates.size(), end = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i] >= low - tolerance && candidates[i] <= high + tolerance) {
            begin = std::min(begin, i);
            end = i + 1;
        }
    if (begin >= end) return ticks;
    ticks.Major.assign(candidates.begin() + std::ptrdiff_t(begin), candidates.begin() + std::ptrdiff_t(end));
    const std::size_t from = begin > 0 ? begin - 1 : begin, to = std::min(end + 1, candidates.size());
    for (std::size_t i = from; i + 1 < to; ++i)
        for (int j = 1; j <= minorCount; ++j) {
            const double v = candidates[i] + (candidates[i + 1] - candidates[i]) * j / (minorCount + 1);
            if (v >= low && v <= high) ticks.Minor.push_back(v);
        }
    return ticks;
}

// Major values strictly between low and high (grid lines inside the plot, off its edges).
std::size_t Inside(const std::vector<double>& values, double low, double high) {
    const double tolerance = 1e-9 * std::max(std::abs(low), std::abs(high));
    return std::size_t(std::count_if(values.begin(), values.end(),
                                     [&](double v) { return v > low + tolerance && v < high - tolerance; }));
}

// Multiples of step from just below low to just above high, positive ones only.
std::vector<double> Multiples(double low, double high, double step) {
    std::vector<double> values;
    for (double k = std::floor(low / step) - 1; k <= std::ceil(high / step) + 1 && values.size() < MaxTicks;
         ++k)
        if (k > 0) values.push_back(k * step);
    return values;
}

// Ticks of a logarithmic axis with room for a label per decade. Candidates from
// sparse to dense: decades, 1-2-5 steps, every digit, then even steps of 5, 2 and 1
// times ever smaller powers of ten (a zoom narrower than a decade is nearly
// linear). The first with three labelled lines inside the range wins; a denser one
// is taken only while its labels keep apart, and until two lines lie inside.
// Each major step is split into the minor count, so a zoom keeps its minor grid.
AxisTicks LogTicks(const AxisScale& scale, double need, int minorCount) {
    const double low = scale.Low, high = scale.High;
    auto fits = [&](const std::vector<double>& values) {
        double previous = -1;
        for (double v : values) {
            if (v < low || v > high) continue;
            const double pixel = scale.ToPixel(v);
            if (previous >= 0 && pixel - previous < need) return false;
            previous = pixel;
        }
        return true;
    };
    std::vector<std::vector<double>> candidates;
    for (auto mantissas : {std::initializer_list<double>{1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9}})
        candidates.push_back(DecadeSteps(low, high, mantissas));
    const double top = std::pow(10.0, std::floor(std::log10(high)));
    for (int k = 1; k <= 12; ++k) {
        const double power = top * std::pow(10.0, -k);
        for (double m : {5.0, 2.0, 1.0})
            if ((high - low) / (m * power) <= double(MaxTicks))
                candidates.push_back(Multiples(low, high, m * power));
    }
    AxisTicks best;
    std::size_t bestInside = 0;
    for (const std::vector<double>& values : candidates) {
        const bool apart = fits(values);
        if (!apart && bestInside >= 2) break;
        if (!apart && !best.Major.empty()) continue;
        best = Split(values, low, high, minorCount);
        bestInside = Inside(best.Major, low, high);
        if (bestInside >= 3) break;
    }
    return best;
}

}  // namespace

AxisTicks ChartAxis::Ticks(double low, double high, double pixels, int labelSpace) const {
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low) || !(pixels > 1)) return {};
    const int minorCount = std::clamp(MinorTickCount, 0, 100);
    const double need = std::max(double(labelSpace + LabelGap), double(LabelSpacing));
    if (logarithmic) {
        if (!(low > 0)) return {};
        const AxisScale scale{low, high, true, 0, pixels};
        const double perDecade = pixels / (std::log10(high) - std::log10(low));
        if (perDecade < need) {  // too many decades: every k-th one
            const double k = std::ceil(need / perDecade);
            std::vector<double> values;
            for (double e = std::floor(std::log10(low) / k) * k; e <= std::log10(high) + k; e += k)
                values.push_back(std::pow(10.0, e));
            return Split(values, low, high, 0);
        }
        return LogTicks(scale, need, minorCount);
    }
    const double unitsPerPixel = (high - low) / pixels;
    double step = Increment > 0 ? Increment : unitsPerPixel * need;
    if (Increment <= 0) {  // a round number: 1, 2 or 5 times a power of ten
        const double p = std::pow(10.0, std::floor(std::log10(step)));
        step = step <= p ? p : step <= 2 * p ? 2 * p : step <= 5 * p ? 5 * p : 10 * p;
    }
    for (int grow = 0; step / unitsPerPixel < need && grow < 64; ++grow)
        step *= (grow % 3 == 1) ? 2.5 : 2;  // x2, x5, x10, x20 ...
    if (!std::isfinite(step) || (high - low) / step > double(MaxTicks)) return {};
    std::vector<double> values;
    for (double k = std::floor(low / step) - 1; k <= std::ceil(high / step) + 1; ++k)
        values.push_back(k * step);
    return Split(values, low, high, minorCount);
}

}  // namespace gui

// Axis ticks (where grid lines and labels go) and label texts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gui/Chart.h"

using namespace gui;

namespace {

// Each expected value has a tick within a relative 1e-9 of it, and there are no others.
void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9 * std::abs(want[i]) + 1e-12) << what;
}

std::vector<double> Decades(double from, double to, std::vector<double> mantissas) {
    std::vector<double> v;
    for (double d = from; d <= to; d *= 10)
        for (double m : mantissas) v.push_back(m * d);
    return v;
}

}  // namespace

TEST(AxisTicks, LogarithmicAxisHasDecadesWithEightMinorStepsBetween) {
    Chart chart;
    ChartAxis& x = chart.BottomAxis;
    x.SetLogarithmic(true);
    x.MinorTickCount = 8;
    const AxisTicks t = x.Ticks(10, 20000, 500, 30);
    ExpectValues(t.Major, {10, 100, 1000, 10000}, "major");
    // 2..9 times each decade, up to the end of the range.
    std::vector<double> minor = Decades(10, 1000, {2, 3, 4, 5, 6, 7, 8, 9});
    minor.push_back(20000);
    ExpectValues(t.Minor, minor, "minor");
}

TEST(AxisTicks, ZoomedLogarithmicAxisLabelsDigitsWhenNoDecadeIsInside) {
    Chart chart;
    ChartAxis& x = chart.BottomAxis;
    x.SetLogarithmic(true);
    const AxisTicks t = x.Ticks(200, 800, 500, 20);
    ExpectValues(t.Major, {200, 300, 400, 500, 600, 700, 800}, "major");
}

// A zoom narrower than the decades keeps three labelled lines where labels 30
// pixels wide keep apart (1-2-5 steps, digits, then even steps of 5, 2 or 1 times
// a power of ten), and every major step keeps its 8 minor lines, evenly spaced.
TEST(AxisTicks, ZoomedLogarithmicAxisKeepsMinorLinesBetweenEveryMajorStep) {
    Chart chart;
    ChartAxis& x = chart.BottomAxis;
    x.SetLogarithmic(true);
    x.MinorTickCount = 8;
    const struct {
        double low, high;
        std::vector<double> major;
    } cases[] = {
        {100, 998, {100, 200, 500}},  // digits would crowd at the top
        {345, 460, {350, 400, 450}},
        {10800, 20000, {12000, 14000, 16000, 18000, 20000}},
        {1000, 1100, {1000, 1020, 1040, 1060, 1080, 1100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
        const AxisTicks t = x.Ticks(c.low, c.high, 500, 30);
        ExpectValues(t.Major, c.major, "major");
        // The minor lines between the first two majors split that step into nine.
        std::vector<double> between;
        for (double v : t.Minor)
            if (v > c.major[0] && v < c.major[1]) between.push_back(v);
        std::vector<double> want;
        for (int j = 1; j <= 8; ++j) want.push_back(c.major[0] + (c.major[1] - c.major[0]) * j / 9);
        ExpectValues(between, want, "minor");
    }
}

TEST(AxisTicks, LinearStepGrowsFromTheIncrementUntilLabelsKeepApart) {
    Chart chart;
    ChartAxis& y = chart.LeftAxis;
    y.Increment = 1;
    y.MinorTickCount = 1;
    const struct {
        double low, high, pixels;
        std::vector<double> major, minor;
    } cases[] = {
        // 88 pixels for 40.2 dB: steps of 1, 2 and 5 would put labels 10 pixels high closer
        // than 14 pixels apart.
        {-20.1, 20.1, 88, {-20, -10, 0, 10, 20}, {-15, -5, 5, 15}},
        {0, 10, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5}},
        {-3.2, 3.2, 100, {-3, -2, -1, 0, 1, 2, 3}, {-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}},
    };
    for (const auto& c : cases) {
        const AxisTicks t = y.Ticks(c.low, c.high, c.pixels, 10);
        ExpectValues(t.Major, c.major, "major");
        ExpectValues(t.Minor, c.minor, "minor");
    }
}

TEST(AxisTicks, DegenerateRangesGiveNoTicksAndHugeOnesFewTicks) {
    Chart chart;
    for (auto [lo, hi, px] :
         {std::tuple{5.0, 5.0, 100.0}, {6.0, 5.0, 100.0}, {0.0, 1.0, 0.0}, {0.0, NAN, 100.0}})
        EXPECT_TRUE(chart.LeftAxis.Ticks(lo, hi, px, 10).Major.empty()) << lo << " " << hi;
    for (auto [lo, hi] : {std::pair{0.0, 1e300}, {-1e308, 1e308}, {1e-300, 2e-300}})
        EXPECT_LE(chart.LeftAxis.Ticks(lo, hi, 100, 10).Major.size(), 8u) << lo << " " << hi;
    chart.BottomAxis.SetLogarithmic(true);
    EXPECT_TRUE(chart.BottomAxis.Ticks(-10, 100, 500, 10).Major.empty());
    EXPECT_TRUE(chart.BottomAxis.Ticks(0, 100, 500, 10).Major.empty());
    EXPECT_LE(chart.BottomAxis.Ticks(1e-300, 1e300, 500, 10).Major.size(), 40u);
}

TEST(AxisLabels, ValuesWithUpToThreeDecimalsInAnyLocale) {
    Chart chart;
    chart.LeftAxis.SetMinMax(-20.1, 20.1);
    const struct {
        double value;
        const char* text;
    } cases[] = {{10000, "10000"}, {-20, "-20"},  {0.5, "0.5"},   {2.345, "2.345"},
                 {1e-15, "0"},     {-1e-13, "0"}, {-0.0001, "0"}, {12.5, "12.5"}};
    for (const auto& c : cases) EXPECT_EQ(chart.LeftAxis.Label(c.value), c.text) << c.value;
    chart.LeftAxis.LabelText = [](double v) { return std::to_string(int(v)) + " dB"; };
    EXPECT_EQ(chart.LeftAxis.Label(3), "3 dB");
    chart.LeftAxis.LabelsMultiLine = true;
    EXPECT_EQ(chart.LeftAxis.LabelLines(3), (std::vector<std::string>{"3", "dB"}));
}

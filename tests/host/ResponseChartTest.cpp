// The response chart as a picture on its own: a title (with a second line for
// settings that differ from the program), a legend, level labels that keep
// apart, a level range that follows the curves within limits or is given.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/ResponseChart.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Png.h"
#include "tests/host/HostRun.h"

using namespace hosttest;

namespace {

vst2host::MeasuredResponse Curve(std::vector<double> dB) {
    vst2host::MeasuredResponse r;
    for (size_t i = 0; i < dB.size(); ++i) r.hz.push_back(10.0 * std::pow(2.0, static_cast<double>(i)));
    r.dB.push_back(std::move(dB));
    return r;
}

TEST(ResponseChart, LevelRangeFollowsTheCurvesWithinLimits) {
    // Within the editor's scale: the editor's scale.
    auto [low, high] = vst2host::LevelRange(Curve({0.0, 6.0, -12.0, 19.0}));
    EXPECT_EQ(low, -20.1f);
    EXPECT_EQ(high, 20.1f);
    // Above it: the top follows with room to spare.
    std::tie(low, high) = vst2host::LevelRange(Curve({0.0, 30.0, 10.0}));
    EXPECT_GE(high, 30.0 + 2.0);
    EXPECT_LE(high, 30.0 + 10.0);
    EXPECT_LE(low, 0.0);
    // A low pass down into the measurement's floor: at most 90 dB deep, never below -120.
    std::tie(low, high) = vst2host::LevelRange(Curve({0.0, -3.0, -40.0, -90.0, -131.0, -128.5, -133.0}));
    EXPECT_GE(high, 0.0);
    EXPECT_GE(low, high - 90.0);
    EXPECT_GE(low, -120.0);
    EXPECT_LE(low, -40.0);
}

TEST(ResponseChart, LevelLabelsKeepTheirSpacing) {
    gui::Chart chart;
    chart.LeftAxis.Increment = 1;
    chart.LeftAxis.LabelSpacing = 28;
    for (const double pixels : {200.0, 400.0, 1000.0}) {
        const gui::AxisTicks t = chart.LeftAxis.Ticks(-20.1, 20.1, pixels, 11);
        ASSERT_GE(t.Major.size(), 2u);
        EXPECT_GE((t.Major[1] - t.Major[0]) / 40.2 * pixels, 28.0) << pixels;
    }
}

std::optional<gui::Bitmap> Picture(const std::vector<std::string>& args) {
    const Outcome r = RunHost(args);
    EXPECT_EQ(r.code, 0) << r.err;
    std::ifstream f(args[3], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    return gui::DecodePng(bytes.data(), bytes.size());
}

// Rows from `top` to `bottom` hold light text in the middle third (where the
// title is centred; the level axis' title lies at the left).
bool TextIn(const gui::Bitmap& b, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = b.Width() / 3; x < b.Width() * 2 / 3; ++x) {
            const gui::Color c = b.Pixel(x, y);
            if (gui::RedOf(c) > 150 && gui::GreenOf(c) > 150 && gui::BlueOf(c) > 150) return true;
        }
    return false;
}

TEST(ResponseChart, TitleNamesTheProgramAndChangedSettings) {
    TempDir dir;
    const auto plain = Picture({"response", Plugin("OrvelS"), "--out", dir / "a.png", "--program", "Vocal"});
    const auto changed = Picture(
        {"response", Plugin("OrvelS"), "--out", dir / "b.png", "--program", "Vocal", "--set", "Gain3=+6dB"});
    ASSERT_TRUE(plain && changed);
    // The title's first line (12-pixel type below an 8-pixel margin), then the second.
    EXPECT_TRUE(TextIn(*plain, 8, 22));
    EXPECT_TRUE(TextIn(*changed, 8, 22));
    EXPECT_FALSE(TextIn(*plain, 24, 36)) << "no second line without changed settings";
    EXPECT_TRUE(TextIn(*changed, 24, 36));
    // The legend: a stroke of each output's colour in the plot's upper right corner.
    int green = 0, red = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = plain->Width() - 160; x < plain->Width(); ++x) {
            const gui::Color c = plain->Pixel(x, y);
            green += c == gui::Rgb(0, 200, 0);
            red += c == gui::Rgb(255, 0, 0);
        }
    EXPECT_GT(green, 10);
    EXPECT_GT(red, 10);
}

TEST(ResponseChart, RangeOption) {
    TempDir dir;
    EXPECT_TRUE(Picture({"response", Probe("probe_replacing"), "--out", dir / "a.png", "--range", "-30:12"}));
    for (const char* wrong : {"12:-30", "-30", "a:b", "-30:12:4"})
        EXPECT_EQ(
            RunHost({"response", Probe("probe_replacing"), "--out", dir / "b.png", "--range", wrong}).code, 2)
            << wrong;
    EXPECT_EQ(
        RunHost({"response", Probe("probe_replacing"), "--out", dir / "b.csv", "--range", "-30:12"}).code, 2);
}

}  // namespace

// The response chart through the window: curves at the output gain, zoom and
// its limits, the level scale, panning, and the drawn curves against the
// engine's measured response.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/editor/EditorFixture.h"
#include "tests/engine/EngineRig.h"

namespace edtest {
namespace {

// Every band and both cuts off.
void AllOff(APlugin& p) {
    for (int s = LowShelv; s <= On5; ++s) p.setParameter(Shared(s), 0.0f);
    p.setParameter(Shared(LowSlope), 0.0f);
    p.setParameter(Shared(HighSlope), 0.0f);
}

std::vector<double> Ys(const gui::LineSeries& s) {
    std::vector<double> y(s.Count());
    for (size_t i = 0; i < y.size(); ++i) y[i] = s.YValue(i);
    return y;
}

class ChartTest : public EditorTest {
protected:
    gui::Chart& chart() { return *find<gui::Chart>("Chart1"); }
    // A form pixel column of the plot and the frequency the chart maps it to.
    double hzAt(int x) { return chart().BottomScale().ToValue(x); }
    float minHz() { return win().Responses().Range.DisplayMinHz; }
    float maxHz() { return win().Responses().Range.DisplayMaxHz; }
    gui::Rect plot() { return chart().PlotRect(); }
    // The grid of the drawn series: 300 points from the range's low end, each the
    // previous one times exp(ln(max / min) / 299), rounded to float.
    void expectGrid(const gui::LineSeries& s, float lo, float hi) {
        ASSERT_EQ(s.Count(), 300u);
        const float ratio = static_cast<float>(std::exp(std::log(double(hi) / double(lo)) * (1.0 / 299.0)));
        float f = lo;
        for (size_t i = 0; i < 300; ++i, f = f * ratio) ASSERT_EQ(s.XValue(i), f) << i;
        EXPECT_NEAR(s.XValue(299), hi, hi * 1e-4);
    }
};

TEST_F(ChartTest, FlatCurvesLieAtTheOutputGain) {
    AllOff(*plugin);
    host(5, 0.5f);                // 0 dB
    if (Dual) host(25, 0.8125f);  // +12.5 dB on the right
    open();
    expectGrid(*series(0), 10.0f, 20000.0f);
    for (double y : Ys(*series(0))) ASSERT_EQ(y, 0.0);
    if (Dual) {
        expectGrid(*series(1), 10.0f, 20000.0f);
        for (double y : Ys(*series(1))) ASSERT_NEAR(y, 12.5, 1e-5);
    }
}

TEST_F(ChartTest, PeakReachesItsGainAndTheOutputKnobMovesTheCurveWithoutRecomputing) {
    AllOff(*plugin);
    hostKnob(5, 0.5f);
    host(Shared(On3), 1.0f);
    hostKnob(2, 0.8f);   // +12 dB
    hostKnob(9, 0.37f);  // an arbitrary centre, off the grid points
    open();
    const std::vector<double> before = Ys(*series(0));
    EXPECT_NEAR(*std::max_element(before.begin(), before.end()), 12.0, 1e-4);
    const uint64_t calc = calculations();
    drag(5, 10);  // +4 dB
    EXPECT_EQ(calculations(), calc);
    for (gui::LineSeries* s : {series(0), series(1)}) {
        if (!s) continue;
        const std::vector<double> after = Ys(*s);
        for (size_t i = 0; i < 300; ++i) ASSERT_NEAR(after[i], before[i] + 4.0, 1e-4) << i;
    }
}

// Host automation of an output gain alone: the next update redraws its
// channel's curve shifted by the change in dB, and recomputes no section.
TEST_F(ChartTest, HostSettingOnlyTheOutputGainMovesItsCurve) {
    AllOff(*plugin);
    hostKnob(5, 0.5f);
    host(Shared(On3), 1.0f);
    hostKnob(2, 0.8f);  // a +12 dB peak, so that the curve has a shape
    open();
    std::vector<double> before[2];
    for (int c = 0; c < Build::ChannelSets; ++c) before[c] = Ys(*series(c));
    const uint64_t calc = calculations();
    struct Step {
        int index;
        float value;
        double shift[2];  // dB against `before`, per channel
    };
    // -20 + 40 v dB: 0.75 gives +10 dB, 0.25 gives -10 dB.
    std::vector<Step> steps = {{5, 0.75f, {10.0, 0.0}}};
    if (Dual) steps.push_back({25, 0.25f, {10.0, -10.0}});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.index);
        host(s.index, s.value);
        idle();
        for (int c = 0; c < Build::ChannelSets; ++c) {
            const std::vector<double> after = Ys(*series(c));
            ASSERT_EQ(after.size(), before[c].size());
            for (size_t i = 0; i < after.size(); ++i)
                ASSERT_NEAR(after[i], before[c][i] + s.shift[c], 1e-4) << "channel " << c << " point " << i;
        }
    }
    EXPECT_EQ(calculations(), calc);
}

TEST_F(ChartTest, LeftDragZoomsTowardsTheLowerRightAndBackUndoes) {
    open();
    const gui::Rect p = plot();
    const int x0 = p.Left + 60, y0 = p.Top + 10;
    struct Drag {
        int dx, dy;
        bool zooms;
    };
    // The pointer must travel more than 16 pixels each way.
    for (const Drag d : {Drag{16, 40, false}, Drag{40, 16, false}, Drag{17, 17, true}, Drag{200, 60, true}}) {
        SCOPED_TRACE(std::to_string(d.dx) + "x" + std::to_string(d.dy));
        if (chart().Zoomed()) dragOnPanel(x0 + 100, y0 + 50, x0, y0);  // undo by a drag to the upper left
        ASSERT_EQ(minHz(), 10.0f);
        const float lo = static_cast<float>(hzAt(x0)), hi = static_cast<float>(hzAt(x0 + d.dx));
        const uint64_t calc = calculations();
        dragOnPanel(x0, y0, x0 + d.dx, y0 + d.dy);
        if (!d.zooms) {
            EXPECT_EQ(minHz(), 10.0f);
            EXPECT_EQ(maxHz(), 20000.0f);
            EXPECT_EQ(calculations(), calc);
            continue;
        }
        EXPECT_EQ(minHz(), lo);
        EXPECT_EQ(maxHz(), hi);
        EXPECT_EQ(chart().BottomAxis.Minimum(), lo);
        EXPECT_EQ(chart().BottomAxis.Maximum(), hi);
        EXPECT_EQ(calculations() - calc, uint64_t(ResponseCurves<Build>::CurveCount));
        expectGrid(*series(0), lo, hi);
    }
    // A drag to the lower left also undoes; everything is recomputed over the full range.
    const uint64_t calc = calculations();
    dragOnPanel(x0 + 100, y0, x0, y0 + 50);
    EXPECT_FALSE(chart().Zoomed());
    EXPECT_EQ(minHz(), 10.0f);
    EXPECT_EQ(maxHz(), 20000.0f);
    EXPECT_EQ(calculations() - calc, uint64_t(ResponseCurves<Build>::CurveCount));
    expectGrid(*series(0), 10.0f, 20000.0f);
    EXPECT_EQ(chart().LeftAxis.Minimum(), -20.1f);
    EXPECT_EQ(chart().LeftAxis.Maximum(), 20.1f);
}

TEST_F(ChartTest, ZoomPastTwentyKilohertzIsLimited) {
    open();
    const gui::Rect p = plot();
    // Reaching past the chart's right end: the top is limited to 20000 Hz.
    const int x0 = p.Left + 200;
    const float lo = static_cast<float>(hzAt(x0));
    dragOnPanel(x0, p.Top + 5, p.Right + 40, p.Top + 60);
    ASSERT_TRUE(chart().Zoomed());
    EXPECT_EQ(minHz(), lo);
    EXPECT_EQ(maxHz(), 20000.0f);
    EXPECT_EQ(chart().BottomAxis.Maximum(), 20000.0f);
    expectGrid(*series(0), lo, 20000.0f);
    // A second zoom that begins at the top end: 10000 .. 20000 Hz.
    int start = p.Left;
    while (start < chart().Left() + chart().Width() - 1 && hzAt(start) < 20000.0) ++start;
    ASSERT_GE(hzAt(start), 20000.0);
    dragOnPanel(start, p.Top + 5, start + 30, p.Top + 40);
    EXPECT_EQ(minHz(), 10000.0f);
    EXPECT_EQ(maxHz(), 20000.0f);
    expectGrid(*series(0), 10000.0f, 20000.0f);
    EXPECT_FALSE(chart().RangeError());
}

TEST_F(ChartTest, ScaleClicksSwitchBetweenFixedAndAutomatic) {
    open();
    gui::ChartAxis& level = chart().LeftAxis;
    const uint64_t calc = calculations();
    click("DisplayScale");
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Caption(), "Auto Scale");
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Tag, 1);
    EXPECT_TRUE(level.Automatic());
    // A zoom fixes the level axis while the caption stays; its undo makes it automatic again.
    const gui::Rect p = plot();
    dragOnPanel(p.Left + 100, p.Top + 5, p.Left + 300, p.Top + 60);
    EXPECT_FALSE(level.Automatic());
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Caption(), "Auto Scale");
    dragOnPanel(p.Left + 300, p.Top + 60, p.Left + 100, p.Top + 5);
    EXPECT_TRUE(level.Automatic());
    const uint64_t zooms = 2 * uint64_t(ResponseCurves<Build>::CurveCount);
    click("DisplayScale");
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Caption(), "Fixed Scale");
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Tag, 0);
    EXPECT_FALSE(level.AutomaticMinimum());
    EXPECT_FALSE(level.AutomaticMaximum());
    EXPECT_EQ(level.Minimum(), -20.1f);
    EXPECT_EQ(level.Maximum(), 20.1f);
    EXPECT_EQ(calculations() - calc, zooms);  // the scale clicks themselves compute nothing
    EXPECT_FALSE(chart().RangeError());
}

TEST_F(ChartTest, RightDragPansTheLevelAxisOnly) {
    open();
    gui::ChartAxis& level = chart().LeftAxis;
    const gui::Rect p = plot();
    const uint64_t calc = calculations();
    for (int dy : {-30, 250}) {  // up a little, then far down: the axis follows, past +20.1 too
        SCOPED_TRACE(dy);
        const double lo = level.Minimum(), hi = level.Maximum();
        dragOnPanel(p.Left + 200, p.Top + 50, p.Left + 230, p.Top + 50 + dy, os::MouseButton::Right);
        EXPECT_FALSE(level.Automatic());
        EXPECT_NEAR(level.Maximum() - level.Minimum(), hi - lo, 1e-9);
        EXPECT_NE(level.Minimum(), lo);
        EXPECT_EQ((level.Minimum() > lo), dy > 0);  // dragging down shows higher levels
        EXPECT_EQ(minHz(), 10.0f);
        EXPECT_EQ(maxHz(), 20000.0f);
    }
    EXPECT_GT(level.Minimum(), 20.1);
    EXPECT_FALSE(chart().Zoomed());
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Caption(), "Fixed Scale");
    EXPECT_EQ(calculations(), calc);
    // Two clicks on the scale return to the fixed range, whichever end is higher now.
    click("DisplayScale");
    click("DisplayScale");
    EXPECT_EQ(level.Minimum(), -20.1f);
    EXPECT_EQ(level.Maximum(), 20.1f);
    EXPECT_FALSE(chart().RangeError());
}

// The colour the top curve shows: the dual build draws "Right" over "Left".
constexpr uint32_t TopCurve = Dual ? 0xffff0000u : 0xff00c800u;
// The caption's ink, RGB (255, 255, 225) as the font smooths it; no curve colour.
bool PaleYellow(uint32_t p) {
    const uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return r > 150 && g > 150 && b < g;
}
bool Grey(uint32_t p) { return ((p >> 16) & 0xff) == ((p >> 8) & 0xff) && ((p >> 8) & 0xff) == (p & 0xff); }

// A flat curve is one crisp row in the exact colour of its series (of the top
// one where the dual build's curves coincide), with no tint above or below.
TEST_F(ChartTest, FlatCurveIsOneRowInItsSeriesColour) {
    AllOff(*plugin);
    open();
    for (float v : {0.5f, 0.8f, 0.3125f}) {  // 0, +12 and -7.5 dB
        SCOPED_TRACE(v);
        hostKnob(5, v);
        idle();
        const double dB = -20.0 + 40.0 * v;
        const gui::Rect p = plot();
        const double y = chart().LeftScale().ToPixel(dB);
        const int row = int(std::lround(y));
        ASSERT_LE(std::abs(row - y), 0.5);
        const std::vector<uint32_t>& px = screen->screen();
        auto at = [&](int x, int yy) { return px[size_t(yy) * size_t(screen->width()) + size_t(x)]; };
        // The first and last columns hold the curve's ends, half covered.
        for (int x = p.Left + 1; x < p.Right - 1; ++x) {
            ASSERT_EQ(at(x, row), TopCurve) << "column " << x;
            ASSERT_TRUE(Grey(at(x, row - 1)) && Grey(at(x, row + 1))) << "column " << x;
        }
    }
}

// Where the dual build's curves lie on each other, with a shape, only the top
// ("Right") one shows: red over the grey display mixes into pixels whose green
// equals their blue, while any green of "Left" beneath would lift green alone.
TEST_F(ChartTest, CoincidentCurvesShowOnlyTheTopColour) {
    if (!Dual) GTEST_SKIP() << "one curve in this build";
    AllOff(*plugin);
    hostKnob(5, 0.5f);
    host(Shared(On3), 1.0f);
    hostKnob(2, 0.8f);    // +12 dB
    hostKnob(9, 0.37f);   // off the grid points
    hostKnob(16, 0.55f);  // a moderate Q, so that the flanks slope
    open();
    const gui::Rect p = plot();
    const gui::Label& caption = *find<gui::Label>("DisplayScale");
    const std::vector<uint32_t>& px = screen->screen();
    int red = 0;
    for (int y = p.Top; y < p.Bottom; ++y)
        for (int x = p.Left; x < p.Right; ++x) {
            if (caption.BoundsRect().Contains(x, y)) continue;
            const uint32_t c = px[size_t(y) * size_t(screen->width()) + size_t(x)];
            const int r = int((c >> 16) & 0xff), g = int((c >> 8) & 0xff), b = int(c & 0xff);
            ASSERT_LE(std::abs(g - b), 1) << "green shows at " << x << "," << y;
            red += r > g + 40;
        }
    EXPECT_GT(red, p.Width());
}

// Zoomed frequency ranges keep a minor grid (8 lines between two major ones)
// and at least two labelled major lines inside the plot.
TEST_F(ChartTest, EveryZoomKeepsMinorGridAndTwoLabelledLines) {
    open();
    const gui::Rect full = plot();
    const struct {
        double low, high;
    } zooms[] = {{100, 998}, {345, 460}, {10800, 20000}, {20, 31}, {1000, 1300}, {2000, 9000}, {40, 2000}};
    constexpr uint32_t Major = 0xff5a5a5au, Minor = 0xff3c3c3cu;  // RGB (90, 90, 90), (60, 60, 60)
    for (const auto& z : zooms) {
        SCOPED_TRACE(std::to_string(z.low) + " .. " + std::to_string(z.high));
        chart().UndoZoom();
        const gui::AxisScale x = chart().BottomScale();
        const int from = int(std::lround(x.ToPixel(z.low))), to = int(std::lround(x.ToPixel(z.high)));
        dragOnPanel(from, full.Top + 15, to, full.Top + 70);  // below the scale caption
        pump();
        ASSERT_TRUE(chart().Zoomed());
        const gui::Rect p = plot();
        const std::vector<uint32_t>& px = screen->screen();
        // Grid columns: a column of the plot whose pixels show a grid colour.
        auto columnHas = [&](int col, uint32_t colour) {
            for (int yy = p.Top; yy < p.Bottom - 1; ++yy)
                if (px[size_t(yy) * size_t(screen->width()) + size_t(col)] == colour) return true;
            return false;
        };
        std::vector<int> majors;
        for (int col = p.Left + 1; col < p.Right - 1; ++col)
            if (columnHas(col, Major)) majors.push_back(col);
        ASSERT_GE(majors.size(), 2u);
        int minors = 0;
        for (int col = majors[0] + 1; col < majors[1]; ++col) minors += columnHas(col, Minor);
        EXPECT_EQ(minors, 8);
        // Each major line has its label below the plot.
        const int chartBottom = chart().Top() + chart().Height();
        for (int col : majors) {
            int ink = 0;
            for (int yy = p.Bottom + 1; yy < chartBottom; ++yy)
                for (int xx = col - 6; xx <= col + 6; ++xx)
                    ink += px[size_t(yy) * size_t(screen->width()) + size_t(xx)] != 0xff111111u;
            EXPECT_GT(ink, 4) << "label at column " << col;
        }
    }
}

// The scale caption lies over the plot's top left corner; curves pass over it.
TEST_F(ChartTest, CurvesAreNeverHiddenBehindTheScaleCaption) {
    AllOff(*plugin);
    hostKnob(5, 1.0f);  // a flat curve at +20 dB, in the top rows of the fixed scale
    open();
    const gui::Label& caption = *find<gui::Label>("DisplayScale");
    const gui::Rect p = plot();
    const int row = int(std::lround(chart().LeftScale().ToPixel(20.0)));
    ASSERT_GE(row, caption.Top());
    ASSERT_LT(row, caption.Top() + caption.Height());
    const std::vector<uint32_t>& px = screen->screen();
    int text = 0;
    for (int x = std::max(caption.Left(), p.Left + 1); x < caption.Left() + caption.Width(); ++x) {
        ASSERT_EQ(px[size_t(row) * size_t(screen->width()) + size_t(x)], TopCurve) << "column " << x;
        for (int y = caption.Top(); y < caption.Top() + caption.Height(); ++y)
            text += PaleYellow(px[size_t(y) * size_t(screen->width()) + size_t(x)]);
    }
    EXPECT_GT(text, 10) << "the caption still shows";
}

// Drawn curves against the engine's steady-state response at 96 kHz, below
// 2 kHz where the engine's frequency warping is negligible.
TEST_F(ChartTest, CurvesMatchTheEnginesMeasuredResponse) {
    struct Setting {
        const char* what;
        float lowSlope, highSlope, type, lowShelf, highShelf;
    };
    const Setting settings[] = {
        {"48 dB cuts, low shelf, Type1", 1.0f, 1.0f, 1.0f, 1.0f, 0.0f},
        {"12 and 6 dB cuts, high shelf, Type4", 0.5f, 0.25f, 0.0f, 0.0f, 1.0f},
        {"24 dB cuts, peaks only, Type3", 0.75f, 0.75f, 1.0f / 3.0f, 0.0f, 0.0f},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.what);
        // Each band and cut somewhere in its range; the right set differs from the left one.
        for (int set = 0; set < Build::ChannelSets; ++set) {
            auto knob = [&](int k, float v) { host(20 * set + k, v); };
            const float gains[5] = {0.8f, 0.3f, 0.65f, 0.2f, 0.9f};
            for (int k = 0; k < 5; ++k) knob(k, gains[k] - 0.1f * set);
            knob(5, 0.55f);               // +2 dB out
            knob(6, 0.35f + 0.1f * set);  // low cut near 80 Hz
            for (int k = 7; k <= 11; ++k) knob(k, 0.45f + 0.05f * set);
            knob(12, 0.1f);  // high cut near 1.35 kHz
            knob(13, 0.3f);
            for (int k = 14; k <= 18; ++k) knob(k, 0.35f + 0.03f * k);
            knob(19, 0.2f);
        }
        for (int k = On1; k <= On5; ++k) host(Shared(k), 1.0f);
        host(Shared(LowShelv), s.lowShelf);
        host(Shared(HighShelv), s.highShelf);
        host(Shared(LowSlope), s.lowSlope);
        host(Shared(HighSlope), s.highSlope);
        host(Shared(EQType), s.type);
        if (!adaptor().isOpen()) open();
        idle();

        orveltest::EngineRig<Build> rig(96000.0);
        for (int i = 0; i < N; ++i) rig.params.store(i, effect(i));
        rig.settle();
        for (int set = 0; set < Build::ChannelSets; ++set) {
            const gui::LineSeries& curve = *series(set);
            // Peak centres (Hz) by the documents' mapping: the drawn curve is lifted to
            // the set gain at the grid point nearest each; skip those points.
            const double lows[5] = {20, 40, 150, 900, 2000}, highs[5] = {400, 800, 6000, 18000, 20000};
            std::vector<double> centres;
            for (int k = 0; k < 5; ++k) {
                const double v = effect(20 * set + 7 + k);
                centres.push_back(lows[k] * std::pow(highs[k] / lows[k], v));
            }
            int compared = 0;
            for (size_t i = 40; i < 300 && curve.XValue(i) < 2000.0; i += 9) {
                const double f = curve.XValue(i);
                bool nearCentre = false;
                for (double c : centres) nearCentre |= std::abs(std::log(f / c)) < 0.04;
                if (nearCentre) continue;
                const double measured = 20.0 * std::log10(rig.gainAt(f, set, 96000.0));
                EXPECT_NEAR(curve.YValue(i), measured, 0.1) << "channel " << set << " at " << f << " Hz";
                ++compared;
            }
            EXPECT_GE(compared, 12);
        }
    }
}

}  // namespace
}  // namespace edtest

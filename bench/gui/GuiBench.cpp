// Painting a panel of the editor's size: all of it, one knob after a change,
// and the check when nothing changed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/gui/Chart.h"
#include "platform/gui/Dial.h"
#include "platform/gui/Draw.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "platform/gui/Label.h"

using namespace gui;

namespace {

// A form laid out like the editor: chassis, 20 knobs with value boxes, 23 lamps and
// switches, 3 click areas, 2 meter covers and a label, and a two-curve chart.
struct Panel {
    Form form{645, 478};
    // These two member initializers are the form's first two Adds, made before the constructor
    // body runs.
    ImageControl& chassis = form.Add<ImageControl>();
    Chart& chart = form.Add<Chart>();
    std::vector<Dial*> dials;

    Panel() {
        Bitmap art(645, 478, Rgb(58, 60, 64));
        // A one-pixel stripe on every third row, y = 0, 3, …, 477, which makes 160 stripes.
        for (int y = 0; y < 478; y += 3) art.FillRect({0, y, 645, y + 1}, Rgb(64, 66, 70));
        chassis.SetPicture({"Chassis", art, std::nullopt});
        chassis.SetBounds(0, 0, 645, 478);

        Image pointer{"Index Pointer", Bitmap(10, 10, Rgb(102, 102, 102)), Rgb(102, 102, 102)};
        FillCircle(pointer.Pixels, {4.5, 4.5}, 3.5, Rgb(255, 250, 170), pointer.Pixels.Bounds());
        const Image face{"Drejeknap", Bitmap(49, 49, clBlack), clBlack};
        const Font boxFont{"Arial", 11, clInfoBk, false};
        for (int i = 0; i < 20; ++i) {
            // Dials 0–5 go in row 0, 6–12 in row 1 and 13–19 in row 2, whose tops are 214, 303 and
            // 392.
            const int row = i < 6 ? 0 : i < 13 ? 1 : 2;
            // Row 0 runs 96, 166, …, 376, with dial 5 alone at 553; rows 1 and 2 run from 26 to
            // 446. Dial 8 is in row 1 at left 166, top 303.
            const int left = i < 5    ? 96 + 70 * i
                             : i == 5 ? 553
                             : i < 13 ? 26 + 70 * (i - 6)
                                      : 26 + 70 * (i - 13);
            const int top = 214 + 89 * row;
            Dial& d = form.Add<Dial>();
            d.SetFace(face);
            d.SetPointer(pointer);
            d.SetBounds(left, top, 49, 49);
            // Tag holds the index, and dials keeps the pointers so the benchmarks can reach a dial
            // by that index.
            d.Tag = i;
            dials.push_back(&d);
            Label& box = form.Add<Label>();
            box.SetFont(boxFont);
            box.SetColor(Rgb(17, 17, 17));
            // Each value box sits 8 right of and 63 below its dial: under dial 8 it is at (174,
            // 366).
            box.SetBounds(left + 8, top + 63, 32, 14);
            box.SetCaption("-20.0");
        }
        Image lamp{"Selector Right", Bitmap(30, 10, clBlack), clBlack};
        lamp.Pixels.FillRect({4, 3, 26, 7}, Rgb(0, 220, 60));
        // 14 lamps in three columns at x 16, 474 and 531, in rows 12 apart from 229; lamp 12 sits
        // at (531, 253).
        for (int i = 0; i < 14; ++i) {
            ImageControl& l = form.Add<ImageControl>();
            l.SetPicture(lamp);
            l.SetBounds(i < 5 ? 16 : i < 10 ? 474 : 531, 229 + 12 * (i % 5), 30, 10);
        }
        Image sw{"Red Microswitch", Bitmap(13, 13, clBlack), clBlack};
        FillCircle(sw.Pixels, {6, 6}, 5, Rgb(230, 30, 30), sw.Pixels.Bounds());
        // Nine switches, seven at y 194 and two at 342, spaced 70 apart from x 136; switch 8 sits
        // at (206, 342).
        for (int i = 0; i < 9; ++i) {
            ImageControl& s = form.Add<ImageControl>();
            s.SetPicture(sw);
            s.SetBounds(136 + 70 * (i % 7), i < 7 ? 194 : 342, 13, 13);
        }
        // Click areas have no picture, only bounds and a hand cursor, at x 12, 262 and 512.
        for (int i = 0; i < 3; ++i) {
            ImageControl& area = form.Add<ImageControl>();
            area.SetBounds(12 + 250 * i, 6, 40, 40);
            area.Cursor = Cursor::HandPoint;
        }
        // Two covers, at x 591 and 604.
        for (int i = 0; i < 2; ++i) {
            ImageControl& cover = form.Add<ImageControl>();
            cover.SetPicture({"", Bitmap(10, 80, clBlack), std::nullopt});
            cover.SetBounds(591 + 13 * i, 88, 10, 40);
        }
        Label& meter = form.Add<Label>();
        meter.SetFont({"Arial", 9, clInfoBk, false});
        meter.SetColor(Rgb(17, 17, 17));
        meter.SetBounds(578, 70, 27, 12);
        meter.SetCaption("-3.50 | -12.0");

        chart.SetBounds(14, 68, 550, 106);
        chart.MarginTop = 5;
        chart.ClipPoints = false;
        chart.Color = chart.BackWallColor = Rgb(17, 17, 17);
        ChartAxis& x = chart.BottomAxis;
        // A logarithmic axis from 10 Hz to 20 kHz, matching the range of the points added below.
        x.SetLogarithmic(true);
        x.SetMinMax(10, 20000);
        x.AxisColor = x.GridColor = Rgb(90, 90, 90);
        x.MinorGridVisible = true;
        x.MinorGridColor = Rgb(60, 60, 60);
        x.MinorTickCount = 8;
        x.MinorTicksVisible = false;
        x.TickLength = 2;
        x.LabelsFont = {"Arial", 9, clInfoBk, false};
        ChartAxis& y = chart.LeftAxis;
        y.SetMinMax(-20.1, 20.1);
        y.Increment = 1;
        y.AxisColor = Rgb(90, 90, 90);
        y.GridColor = Rgb(70, 70, 70);
        y.MinorGridVisible = true;
        y.MinorGridColor = Rgb(40, 40, 40);
        y.MinorTickCount = 1;
        y.MinorTicksVisible = false;
        y.TickLength = 2;
        y.LabelsFont = {"Arial", 9, clInfoBk, false};
        LineSeries& left = chart.AddSeries("Left", Rgb(0, 200, 0));
        LineSeries& right = chart.AddSeries("Right", Rgb(255, 0, 0));
        // 300 points spaced geometrically: i 0 gives 10 and i 299 gives 10 · 2000 = 20000.
        for (int i = 0; i < 300; ++i) {
            const double f = 10 * std::pow(2000.0, i / 299.0);
            // bump is 12 at 1 kHz and 12/(1+4) = 2.4 at 500 Hz and 2 kHz, so at 1 kHz the left
            // curve reads 9 and the right one −4.
            const double bump = 12 / (1 + std::pow(2 * std::log2(f / 1000), 2));
            left.AddXY(f, bump - 3);
            right.AddXY(f, 2 - bump / 2);
        }
        Label& scale = form.Add<Label>();
        scale.SetFont({"Arial", 9, clInfoBk, false});
        scale.SetColor(Rgb(17, 17, 17));
        scale.SetBounds(40, 67, 49, 12);
        scale.SetCaption("Fixed Scale");
        // One paint in the constructor, so each benchmark starts from a painted form and the later
        // cases measure only what changes.
        form.Paint();
    }
};

void FullPaint(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        // Marks the whole form, so every iteration repaints all of it.
        panel.form.InvalidateAll();
        benchmark::DoNotOptimize(panel.form.Paint());
    }
}
BENCHMARK(FullPaint)->Unit(benchmark::kMicrosecond);

void KnobRepaint(benchmark::State& state) {
    Panel panel;
    // Dial 7 is in row 1 at left 96, top 303.
    Dial& dial = *panel.dials[7];
    int position = 0;
    for (auto _ : state) {
        // Steps through 37, 74, 10, 47, … within 0–100; since 37 is not a multiple of 101,
        // consecutive positions always differ.
        position = (position + 37) % 101;
        dial.SetPosition(position);
        benchmark::DoNotOptimize(panel.form.Paint());
    }
}
BENCHMARK(KnobRepaint)->Unit(benchmark::kMicrosecond);

void IdleNothingChanged(benchmark::State& state) {
    Panel panel;
    for (auto _ : state) {
        // Paints only when the form reports it needs to, and asks for the cursor shape every
        // iteration as an idle pass would.
        if (panel.form.NeedsPaint()) benchmark::DoNotOptimize(panel.form.Paint());
        benchmark::DoNotOptimize(panel.form.CursorShape());
    }
}
BENCHMARK(IdleNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

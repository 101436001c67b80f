// Every control of the panel at its name, place, size, Tag, picture and
// opacity, per build, and the state of a freshly created window.
#include <string>
#include <vector>

#include "editor/AboutPanel.h"
#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

// One expected control, looked up by name: a negative width or height skips that size check, and
// an opacity of -1 ends the row's checks after Tag and visibility, so the control need not be an
// image control.
struct Expected {
    std::string name;
    int left, top, width, height;  // width < 0: sized by its text (a label)
    int tag;
    const char* picture;  // display name in the image list; null: none
    int opacity;          // -1: not an image control
};

// The panel's positions table written out row by row, not computed.
// Per-build values: {dual, stereo, mono}.
struct PerBuild {
    int dual, stereo, mono;
    // Dual is tested before Mono, so a build sees exactly one column; for example, PerBuild{313,
    // 342, 342}() gives 313 in the dual build and 342 in both others.
    int operator()() const { return Dual ? dual : Mono ? mono : stereo; }
};

// Knob Tag, knob left and top, value box left and top.
constexpr int Knobs[20][5] = {
    {0, 96, 214, 104, 277},   {1, 166, 214, 174, 277},  {2, 236, 214, 244, 277},  {3, 306, 214, 314, 277},
    {4, 376, 214, 384, 277},  {5, 553, 214, 561, 277},  {6, 26, 303, 34, 366},    {7, 96, 303, 104, 366},
    {8, 166, 303, 174, 366},  {9, 236, 303, 244, 366},  {10, 306, 303, 314, 366}, {11, 376, 303, 384, 366},
    {12, 446, 303, 454, 366}, {13, 26, 392, 34, 455},   {14, 96, 392, 104, 455},  {15, 166, 392, 174, 455},
    {16, 236, 392, 244, 455}, {17, 306, 392, 314, 455}, {18, 376, 392, 384, 455}, {19, 446, 392, 454, 455},
};

// Rows go in panel order: background, knob and value-box pairs, dual-only Parameter lamps, slope
// and EQ lamps, the rest, then Meter_R. The test finds each row by name, so the order does not
// affect it.
std::vector<Expected> PanelTable() {
    const char* right = "Selector Right";
    const char* left = "Selector Left";
    const char* green = "Green Microswitch";
    const char* red = "Red Microswitch";
    // The background covers the whole 645 x 478 panel and is fully opaque.
    std::vector<Expected> t{{"Baggrund", 0, 0, 645, 478, 0, "Chassis", 255}};
    for (const auto& k : Knobs) {
        const std::string n = std::to_string(k[0]);
        // A knob's Tag is its first Knobs column. Its value box has Tag 0 and width and height -1,
        // so only the box's place is checked, because its size follows its text.
        t.push_back({"DIBDial" + n, k[1], k[2], 49, 49, k[0], nullptr, -1});
        t.push_back({"Label" + n, k[3], k[4], -1, -1, 0, nullptr, -1});
    }
    // Only the dual build has the four Parameter lamps. Parameter0 is the one shown opaque.
    if (Dual) {
        t.push_back({"Parameter0", 531, 351, 30, 10, 0, right, 255});
        t.push_back({"Parameter1", 531, 363, 30, 10, 1, right, 0});
        t.push_back({"Parameter2", 531, 375, 30, 10, 2, right, 0});
        t.push_back({"Parameter3", 531, 387, 30, 10, 3, right, 0});
    }
    // In each lamp group only the last or chosen lamp is opaque (LowSlope4, HighSlope4, EQType3),
    // and the rest sit at opacity 0. The EQType lamps move 15 pixels lower in the dual build.
    const std::vector<Expected> lamps = {
        {"LowSlope0", 16, 229, 30, 10, 0, right, 0},
        {"LowSlope1", 16, 241, 30, 10, 1, right, 0},
        {"LowSlope2", 16, 253, 30, 10, 2, right, 0},
        {"LowSlope3", 16, 265, 30, 10, 3, right, 0},
        {"LowSlope4", 16, 277, 30, 10, 4, right, 255},
        {"HighSlope0", 474, 229, 30, 10, 0, left, 0},
        {"HighSlope1", 474, 241, 30, 10, 1, left, 0},
        {"HighSlope2", 474, 253, 30, 10, 2, left, 0},
        {"HighSlope3", 474, 265, 30, 10, 3, left, 0},
        {"HighSlope4", 474, 277, 30, 10, 4, left, 255},
        {"EQType0", 531, PerBuild{421, 406, 406}(), 30, 10, 0, right, 0},
        {"EQType1", 531, PerBuild{433, 418, 418}(), 30, 10, 1, right, 0},
        {"EQType2", 531, PerBuild{445, 430, 430}(), 30, 10, 2, right, 0},
        {"EQType3", 531, PerBuild{457, 442, 442}(), 30, 10, 3, right, 255},
    };
    t.insert(t.end(), lamps.begin(), lamps.end());
    // The top of the A/B, COPY and RECALL switches, 29 pixels higher in the dual build.
    const int row = PerBuild{313, 342, 342}();
    // Switch Tags run 40..46 in the dual build and 20..26 otherwise. Meter_L is 23 wide in mono
    // against 10, and the mono meter label starts 12 pixels further right.
    const std::vector<Expected> rest = {
        {"Switch0", 74, 214, 13, 13, PerBuild{40, 20, 20}(), green, 0},
        {"Switch1", 434, 214, 13, 13, PerBuild{41, 21, 21}(), green, 0},
        {"Switch2", 136, 194, 13, 13, PerBuild{42, 22, 22}(), red, 0},
        {"Switch3", 206, 194, 13, 13, PerBuild{43, 23, 23}(), red, 0},
        {"Switch4", 276, 194, 13, 13, PerBuild{44, 24, 24}(), red, 0},
        {"Switch5", 346, 194, 13, 13, PerBuild{45, 25, 25}(), red, 0},
        {"Switch6", 416, 194, 13, 13, PerBuild{46, 26, 26}(), red, 0},
        {"Reset", 491, 194, 13, 13, 0, red, 0},
        {"ABcompare", 535, row, 13, 13, 0, green, 0},
        {"AisB", 571, row, 13, 13, 0, red, 0},
        {"RecallSwitch", 607, row, 13, 13, 0, red, 0},
        {"Logo", 12, 6, 105, 48, 0, nullptr, 255},
        {"UsersManual", 528, 10, 40, 40, 0, nullptr, 255},
        {"About", 581, 10, 40, 40, 0, nullptr, 255},
        {"Chart1", 14, 68, 550, 106, 0, nullptr, -1},
        {"DisplayScale", 40, 67, -1, -1, 0, nullptr, -1},  // 26, -1 within the chart
        {"Meter_L", 591, 88, PerBuild{10, 10, 23}(), 80, 0, nullptr, 255},
        {"MeterLabel", PerBuild{578, 578, 590}(), 70, -1, -1, 0, nullptr, -1},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    // Only two-channel builds have the right meter, 13 pixels right of Meter_L.
    if (!Mono) t.push_back({"Meter_R", 604, 88, 10, 80, 0, nullptr, 255});
    return t;
}

// Each row checks place, then size where one is given, Tag and visibility. Image rows also check
// opacity, and the picture only where the row names one.
TEST_F(EditorTest, EveryControlAtItsPlaceWithItsTagPictureAndOpacity) {
    // Opening needs a non-null parent handle; the value 1 is only passed on. Every check needs
    // open() to succeed.
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    for (const Expected& e : PanelTable()) {
        SCOPED_TRACE(e.name);
        gui::Control* c = find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Left(), e.left);
        EXPECT_EQ(c->Top(), e.top);
        if (e.width >= 0) {
            EXPECT_EQ(c->Width(), e.width);
        }
        if (e.height >= 0) {
            EXPECT_EQ(c->Height(), e.height);
        }
        EXPECT_EQ(c->Tag, e.tag);
        EXPECT_TRUE(c->Visible());
        if (e.opacity < 0) continue;
        // A row with opacity >= 0 that is not an ImageControl fails here, before its opacity is
        // read.
        auto* image = dynamic_cast<gui::ImageControl*>(c);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Opacity(), e.opacity);
        if (e.picture) {
            EXPECT_EQ(image->Picture().DisplayName, e.picture);
        }
    }
    // Build differences: what one build has and another has not.
    EXPECT_EQ(find("Parameter0") != nullptr, Dual);
    EXPECT_EQ(find("Meter_R") != nullptr, !Mono);
    EXPECT_EQ(find<gui::Chart>("Chart1")->SeriesCount(), Dual ? 2u : 1u);
}

// The three link areas have empty pictures, so they draw nothing and only take clicks and set the
// pointer.
TEST_F(EditorTest, ClickAreasShowNothingAndPointAHand) {
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    for (const char* name : {"Logo", "UsersManual", "About"}) {
        SCOPED_TRACE(name);
        auto* area = find<gui::ImageControl>(name);
        EXPECT_TRUE(area->Picture().Pixels.IsEmpty());
        EXPECT_EQ(area->Cursor, gui::Cursor::HandPoint);
        mouse(os::MouseAction::Move, os::MouseButton::NoButton, area->Left() + 5, area->Top() + 5);
        // The move has to be pumped before the screen's pointer shape reflects it.
        pump();
        EXPECT_EQ(screen->cursor(), os::PointerShape::Hand);
    }
    // (300, 460) lies outside all three click areas, so the pointer must fall back to the arrow.
    mouse(os::MouseAction::Move, os::MouseButton::NoButton, 300, 460);
    pump();
    EXPECT_EQ(screen->cursor(), os::PointerShape::Arrow);
}

TEST_F(EditorTest, KnobsUseThePointerAndTheInvisibleFace) {
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    // All 20 knobs share one face and pointer and sweep 300 degrees from 210.
    for (int t = 0; t < 20; ++t) {
        SCOPED_TRACE(t);
        gui::Dial& d = dial(t);
        EXPECT_EQ(d.Face().DisplayName, "Drejeknap");
        EXPECT_EQ(d.Pointer().DisplayName, "Index Pointer");
        EXPECT_EQ(d.Opacity(), 255);
        EXPECT_EQ(d.StartAngle, 210);
        EXPECT_EQ(d.AngleRange, 300);
        EXPECT_EQ(d.PointerRadius, 20);
    }
}

// The chart's settings: series, axes, grids, colours and margins.
TEST_F(EditorTest, ChartSettings) {
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    gui::Chart& chart = *find<gui::Chart>("Chart1");
    EXPECT_EQ(series(0)->Title, "Left");
    EXPECT_TRUE(gui::SameRgb(series(0)->SeriesColor, gui::Rgb(0, 200, 0)));
    if (Dual) {
        EXPECT_EQ(series(1)->Title, "Right");
        EXPECT_TRUE(gui::SameRgb(series(1)->SeriesColor, gui::Rgb(255, 0, 0)));
    }
    EXPECT_TRUE(gui::SameRgb(chart.Color, gui::Rgb(17, 17, 17)));
    EXPECT_TRUE(gui::SameRgb(chart.BackWallColor, gui::Rgb(17, 17, 17)));
    EXPECT_EQ(chart.MarginLeft, 0);
    EXPECT_EQ(chart.MarginRight, 0);
    EXPECT_EQ(chart.MarginBottom, 0);
    EXPECT_EQ(chart.MarginTop, 5);
    EXPECT_FALSE(chart.ClipPoints);
    EXPECT_EQ(chart.Title, "Frequency Response");
    EXPECT_FALSE(chart.TitleVisible);

    const gui::ChartAxis& x = chart.BottomAxis;
    EXPECT_TRUE(x.Logarithmic());
    // Neither end of the frequency axis is automatic, so zoom and the 10..20000 Hz range set it
    // alone.
    EXPECT_FALSE(x.AutomaticMinimum() || x.AutomaticMaximum());
    EXPECT_TRUE(gui::SameRgb(x.AxisColor, gui::Rgb(90, 90, 90)));
    EXPECT_TRUE(gui::SameRgb(x.GridColor, gui::Rgb(90, 90, 90)));
    EXPECT_TRUE(x.MinorGridVisible);
    EXPECT_TRUE(gui::SameRgb(x.MinorGridColor, gui::Rgb(60, 60, 60)));
    EXPECT_EQ(x.MinorTickCount, 8);
    EXPECT_FALSE(x.MinorTicksVisible);
    EXPECT_EQ(x.TickLength, 2);
    EXPECT_EQ(x.TickInnerLength, 0);
    EXPECT_TRUE(x.LabelsMultiLine);

    const gui::ChartAxis& y = chart.LeftAxis;
    EXPECT_FALSE(y.Logarithmic());
    EXPECT_TRUE(gui::SameRgb(y.AxisColor, gui::Rgb(90, 90, 90)));
    EXPECT_EQ(y.Increment, 1);
    EXPECT_TRUE(gui::SameRgb(y.GridColor, gui::Rgb(70, 70, 70)));
    EXPECT_TRUE(y.MinorGridVisible);
    EXPECT_TRUE(gui::SameRgb(y.MinorGridColor, gui::Rgb(40, 40, 40)));
    EXPECT_EQ(y.MinorTickCount, 1);
    EXPECT_FALSE(y.MinorTicksVisible);

    // Labels in Arial 9 pixels, info-background colour: the axes, the scale and the meter label.
    for (const gui::Font& f : {x.LabelsFont, y.LabelsFont, find<gui::Label>("DisplayScale")->Font(),
                               find<gui::Label>("MeterLabel")->Font()}) {
        EXPECT_EQ(f.Name, "Arial");
        EXPECT_EQ(f.Height, 9);
        EXPECT_TRUE(gui::SameRgb(f.Color, gui::clInfoBk));
    }
    // Value boxes are opaque, in the chart's 17, 17, 17 background, and size themselves to their
    // text.
    for (int t = 0; t < 20; ++t) {
        const gui::Label& box = *find<gui::Label>("Label" + std::to_string(t));
        EXPECT_EQ(box.Font().Height, 11);
        EXPECT_TRUE(gui::SameRgb(box.Color(), gui::Rgb(17, 17, 17)));
        EXPECT_FALSE(box.Transparent());
        EXPECT_TRUE(box.AutoSize());
    }
}

// The window as FormCreate leaves it, before the first idle brings in the effect's values.
TEST_F(EditorTest, CreationState) {
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    TPluginEditorWindow& w = win();
    EXPECT_EQ(w.ActiveSetIndex(), 0);
    EXPECT_EQ(w.Mode(), 0);
    // Before the first idle, set A and the snapshot are all zero. Each dial stands at 0 of 100.
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(w.Values(0)[i], 0.0f) << i;
        EXPECT_EQ(w.Snapshot()[i], 0.0f) << i;
    }
    for (int t = 0; t < 20; ++t) {
        EXPECT_EQ(w.ShownKnobValue(t), 0.0f);
        EXPECT_EQ(dial(t).Position(), 0) << t;
        EXPECT_EQ(dial(t).Max(), 100) << t;
    }
    // Each box shows its parameter at normalised 0.
    const std::vector<std::pair<int, std::string>> boxes = {
        {0, "-20.0"},  {5, "-20.0"},  {6, "20.00"},  {7, "20.00"},  {9, "150.0"},
        {11, "2000 "}, {12, "1000 "}, {13, "0.500"}, {14, "0.500"}, {19, "0.500"}};
    for (const auto& [t, text] : boxes) EXPECT_EQ(box(t), text) << t;
    // Response display at full range, fixed scale, flat curves of set A (output at -20 dB).
    EXPECT_EQ(w.Responses().Range.DisplayMinHz, 10.0f);
    EXPECT_EQ(w.Responses().Range.DisplayMaxHz, 20000.0f);
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Caption(), "Fixed Scale");
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Tag, 0);
    // The fixed scale is ±20.1 dB. The flat curves lie at -20 dB because output gain 0 maps to -20
    // dB.
    EXPECT_EQ(find<gui::Chart>("Chart1")->LeftAxis.Minimum(), -20.1f);
    EXPECT_EQ(find<gui::Chart>("Chart1")->LeftAxis.Maximum(), 20.1f);
    ASSERT_EQ(series(0)->Count(), 300u);
    for (size_t i = 0; i < 300; ++i) EXPECT_FLOAT_EQ(series(0)->YValue(i), -20.0f);
    EXPECT_EQ(series(0)->Title, "Left");
    if (Dual) {
        EXPECT_EQ(series(1)->Title, "Right");
    }
    for (int c = 0; c < Build::NumChannels; ++c) {
        // 1e-20 is the floor level, and a hold of -100 reads as "-oo". Bar 0 means the cover hides
        // the whole 80-pixel meter, as the Meter_L check shows.
        EXPECT_EQ(w.LevelState().OutputLevel[c], 1e-20f);
        EXPECT_EQ(w.LevelState().PeakHold[c], -100.0f);
        EXPECT_EQ(w.LevelState().MeterBar[c], 0);
    }
    EXPECT_EQ(find<gui::ImageControl>("Meter_L")->Height(), 80);
    EXPECT_FALSE(find<AboutPanel>("AboutBox")->IsOpen());
}

// Set B starts as the first factory program: the effect's values after construction.
TEST_F(EditorTest, SetBStartsAsTheFirstFactoryProgram) {
    // Captured before host() changes parameter 0. Set B must still match these values, so it holds
    // the effect's values after construction, not the ones present when the window opens.
    std::vector<float> fullReset(N);
    for (int i = 0; i < N; ++i) fullReset[i] = effect(i);
    host(0, 0.9f);
    open();
    for (int i = 0; i < N; ++i) EXPECT_EQ(win().Values(1)[i], fullReset[i]) << i;
}

}  // namespace
}  // namespace edtest

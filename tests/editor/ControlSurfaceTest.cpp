// Knobs, value boxes, lamps, switches, channel modes, A/B, COPY, RECALL and
// RESET, used through the window as a user does.
#include <string>
#include <vector>

#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

constexpr unsigned Shift = os::ModShift, Ctrl = os::ModCtrl;

// Normalised value of a knob position: Position / Max in extended precision, as float.
float At(int position, int max = 100) { return static_cast<float>(static_cast<long double>(position) / max); }

std::vector<Automation> Sent(std::initializer_list<Automation> list) { return list; }

// The value-box examples, set by the host and shown after the next idle.
TEST_F(EditorTest, ValueBoxTexts) {
    open();
    struct Case {
        int knob;
        float value;
        bool lowShelf;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.0f, false, "-20.0"},    {0, 0.5f, false, "0.000"},   {0, 0.8125f, false, "12.50"},
        {5, 0.8125f, false, "12.50"}, {6, 0.0f, false, "20.00"},   {6, 0.5f, false, "141.4"},
        {6, 1.0f, false, "1000 "},    {11, 1.0f, false, "20000"},  {14, 0.71f, false, "6.862"},
        {14, 0.71f, true, "0.516"},   {13, 0.14f, false, "0.710"}, {12, 1.0f, false, "20000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.knob) + " at " + std::to_string(c.value));
        host(Shared(LowShelv), c.lowShelf ? 1.0f : 0.0f);
        hostKnob(c.knob, c.value);
        idle();
        EXPECT_EQ(box(c.knob), c.text);
    }
}

// Band 1's and band 5's Q boxes turn into shelf slopes with their shelf switch, knob unmoved.
TEST_F(EditorTest, QBoxFollowsTheShelfSwitch) {
    open();
    for (const auto& [knob, shelf] : {std::pair{14, LowShelv}, std::pair{18, HighShelv}}) {
        SCOPED_TRACE(knob);
        hostKnob(knob, 0.71f);
        host(Shared(shelf), 0.0f);
        idle();
        EXPECT_EQ(box(knob), "6.862");
        host(Shared(shelf), 1.0f);
        idle();
        EXPECT_EQ(box(knob), "0.516");
        EXPECT_EQ(dial(knob).Position(), 71);
        host(Shared(shelf), 0.0f);
        idle();
        EXPECT_EQ(box(knob), "6.862");
    }
}

// Stereo and mono builds, or the dual build linked with equal channels: one
// position per pixel up or down, clamped, each step sent and shown in the box.
TEST_F(EditorTest, KnobDragMovesOnePositionPerPixelAndClamps) {
    hostKnob(1, 0.5f);
    open();
    struct Step {
        int up, position;
        const char* box;  // Gain2 in dB
    };
    const Step steps[] = {{10, 60, "4.000"}, {-25, 35, "-6.00"}, {500, 100, "20.00"}, {-1000, 0, "-20.0"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.up);
        AutomationLog.clear();
        drag(1, s.up);
        EXPECT_EQ(dial(1).Position(), s.position);
        EXPECT_EQ(effect(1), At(s.position));
        if (Dual) {
            EXPECT_EQ(effect(21), At(s.position));
        }
        ASSERT_FALSE(AutomationLog.empty());
        EXPECT_EQ(AutomationLog.back().value, At(s.position));
        EXPECT_EQ(AutomationLog.back().index, Dual ? 21 : 1);
        EXPECT_EQ(box(1), s.box);
    }
    // The box showed the value at once; the next idle changes nothing else.
    AutomationLog.clear();
    idle();
    EXPECT_EQ(dial(1).Position(), 0);
    EXPECT_TRUE(AutomationLog.empty());
}

// A press anywhere on the 49 x 49 knob starts its drag.
TEST_F(EditorTest, KnobDragStartsAnywhereOnTheKnob) {
    hostKnob(17, 0.5f);
    open();
    const gui::Dial& d = dial(17);
    const int corners[4][2] = {{0, 0}, {48, 0}, {0, 48}, {48, 48}};
    for (const auto& [dx, dy] : corners) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        const int x = d.Left() + dx, y = d.Top() + dy, before = d.Position();
        mouse(os::MouseAction::Down, os::MouseButton::Left, x, y);
        mouse(os::MouseAction::Move, os::MouseButton::NoButton, x, y - 4);
        mouse(os::MouseAction::Up, os::MouseButton::Left, x, y - 4);
        pump();
        EXPECT_EQ(d.Position(), before + 4);
    }
    // Just outside the knob: nothing turns.
    const int before = d.Position();
    mouse(os::MouseAction::Down, os::MouseButton::Left, d.Left() + 49, d.Top() + 24);
    mouse(os::MouseAction::Move, os::MouseButton::NoButton, d.Left() + 49, d.Top() + 4);
    mouse(os::MouseAction::Up, os::MouseButton::Left, d.Left() + 49, d.Top() + 4);
    pump();
    EXPECT_EQ(d.Position(), before);
}

TEST_F(EditorTest, CtrlPressReturnsToTheMiddleAndSendsEvenWhenAlreadyThere) {
    hostKnob(9, 0.2f);
    open();
    // Any button: the left one, then the right one on a knob already in the middle.
    for (const os::MouseButton button : {os::MouseButton::Left, os::MouseButton::Right}) {
        SCOPED_TRACE(int(button));
        AutomationLog.clear();
        press(9, Ctrl, button);
        EXPECT_EQ(dial(9).Position(), 50);
        EXPECT_EQ(effect(9), 0.5f);
        const std::vector<Automation> expected = Dual ? Sent({{9, 0.5f}, {29, 0.5f}}) : Sent({{9, 0.5f}});
        EXPECT_EQ(AutomationLog, expected);
        EXPECT_EQ(box(9),
                  "948.6");  // 948.68 Hz, the geometric middle of 150 .. 6000 Hz, cut to five characters
        idle();
    }
}

TEST_F(EditorTest, ShiftGivesAThousandStepsAndThePressAfterRoundsToHundredths) {
    hostKnob(16, 0.5f);
    open();
    drag(16, 7, Shift);
    EXPECT_EQ(dial(16).Max(), 1000);
    EXPECT_EQ(dial(16).Position(), 507);
    EXPECT_EQ(effect(16), At(507, 1000));
    idle();
    EXPECT_EQ(dial(16).Position(), 507);  // the update places the knob with the current maximum
    AutomationLog.clear();
    press(16, 0);
    EXPECT_EQ(dial(16).Max(), 100);
    EXPECT_EQ(dial(16).Position(), 51);
    EXPECT_TRUE(AutomationLog.empty());  // rescaling sends nothing
    drag(16, 1);
    EXPECT_EQ(effect(16), At(52));
    // 1000 pixels for the whole range with Shift.
    hostKnob(16, 0.0f);
    idle();
    drag(16, 999, Shift);
    EXPECT_EQ(effect(16), At(999, 1000));
    drag(16, 1000, Shift);
    EXPECT_EQ(effect(16), 1.0f);
}

// A host that only records the automation (as this one) still sees the click at once.
TEST_F(EditorTest, LampsAndSwitchesSendAndLightAtOnce) {
    open();
    struct Case {
        std::string control;
        int index;
        float sent;
    };
    std::vector<Case> cases;
    for (int k = 0; k < 5; ++k) {
        cases.push_back({"LowSlope" + std::to_string(k), Shared(LowSlope), 1.0f - k / 4.0f});
        cases.push_back({"HighSlope" + std::to_string(k), Shared(HighSlope), 1.0f - k / 4.0f});
    }
    for (int k = 0; k < 4; ++k)
        cases.push_back({"EQType" + std::to_string(k), Shared(EQType), float(1.0 - k / 3.0)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        AutomationLog.clear();
        click(c.control);
        EXPECT_EQ(AutomationLog, Sent({{c.index, c.sent}}));
        EXPECT_EQ(opacity(c.control), 255);
        idle();  // the effect's value agrees: it stays lit
        EXPECT_EQ(opacity(c.control), 255);
        // The row shows one lamp; a click on the lit one sends the same value again.
        const std::string row = c.control.substr(0, c.control.size() - 1);
        int lit = 0;
        for (int k = 0; k < (row == "EQType" ? 4 : 5); ++k) lit += opacity(row + std::to_string(k)) == 255;
        EXPECT_EQ(lit, 1);
        AutomationLog.clear();
        click(c.control);
        EXPECT_EQ(AutomationLog, Sent({{c.index, c.sent}}));
    }
    for (int k = 0; k < 7; ++k) {
        const std::string name = "Switch" + std::to_string(k);
        SCOPED_TRACE(name);
        host(Shared(k), 0.0f);
        idle();
        const std::vector<uint32_t> dark = shown(*find(name));
        AutomationLog.clear();
        click(name);
        EXPECT_EQ(AutomationLog, Sent({{Shared(k), 1.0f}}));
        EXPECT_EQ(opacity(name), 255);
        EXPECT_NE(shown(*find(name)), dark);  // on the screen after the same pump
        click(name);
        EXPECT_EQ(effect(Shared(k)), 0.0f);
        EXPECT_EQ(opacity(name), 0);
        // A later value from the host wins over the click.
        click(name);
        host(Shared(k), 0.0f);
        idle();
        EXPECT_EQ(opacity(name), 0);
    }
}

// Lamps and switches after an update, ties included (Round is to even).
TEST_F(EditorTest, LampsAndSwitchesAfterUpdates) {
    open();
    struct Case {
        int shared;
        float value;
        std::string lit;  // the lit lamp of the row, or the switch and whether it is lit
        bool on;
    };
    const Case cases[] = {
        {LowSlope, 1.0f, "LowSlope0", true},    {LowSlope, 0.875f, "LowSlope0", true},
        {LowSlope, 0.625f, "LowSlope2", true},  {LowSlope, 0.375f, "LowSlope2", true},
        {LowSlope, 0.125f, "LowSlope4", true},  {LowSlope, 0.3f, "LowSlope3", true},
        {HighSlope, 0.75f, "HighSlope1", true}, {HighSlope, 0.0f, "HighSlope4", true},
        {EQType, 0.5f, "EQType2", true},        {EQType, 0.9f, "EQType0", true},
        {EQType, 0.0f, "EQType3", true},        {EQType, 0.7f, "EQType1", true},
        {On2, 0.5f, "Switch3", false},          {On2, 0.51f, "Switch3", true},
        {LowShelv, 0.49f, "Switch0", false},    {HighShelv, 1.0f, "Switch1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit + " at " + std::to_string(c.value));
        host(Shared(c.shared), c.value);
        idle();
        const std::string row = c.lit.substr(0, c.lit.size() - 1);
        const int count = row == "Switch" ? 1 : row == "EQType" ? 4 : 5;
        for (int k = 0; k < count; ++k) {
            const std::string name = row == "Switch" ? c.lit : row + std::to_string(k);
            EXPECT_EQ(opacity(name), name == c.lit && c.on ? 255 : 0) << name;
        }
    }
}

TEST_F(EditorTest, LinkedModeKeepsTheDifferenceAndLimitsBothChannels) {
    if (!Dual) GTEST_SKIP() << "dual build only";
    host(3, 0.9f);
    host(23, 0.5f);
    open();
    EXPECT_EQ(dial(3).Position(), 70);
    drag(3, 20);
    const float v = At(90), d = (0.9f - 0.5f) / 2;
    EXPECT_EQ(AutomationLog, Sent({{3, 1.0f}, {23, v - d}}));
    EXPECT_EQ(effect(3), 1.0f);
    EXPECT_FLOAT_EQ(effect(23), 0.7f);
    EXPECT_EQ(dial(3).Position(), 90);
    idle();
    EXPECT_EQ(dial(3).Position(), 85);
    EXPECT_EQ(win().ShownKnobValue(3), (1.0f + (v - d)) / 2);
}

TEST_F(EditorTest, BothLeftAndRightModes) {
    if (!Dual) GTEST_SKIP() << "dual build only";
    host(3, 0.9f);
    host(23, 0.5f);
    host(10, 0.25f);
    host(30, 0.75f);
    open();
    // Both: the first turn sets both channels to the knob's value.
    click("Parameter3");
    EXPECT_EQ(win().Mode(), 3);
    drag(3, 1);
    EXPECT_EQ(AutomationLog, Sent({{3, At(71)}, {23, At(71)}}));
    // Right: every knob and box shows the right channel at once; a turn writes only it.
    host(23, 0.8125f);
    idle();
    click("Parameter2");
    EXPECT_EQ(opacity("Parameter2"), 255);
    EXPECT_EQ(opacity("Parameter3"), 0);
    EXPECT_EQ(box(3), "12.50");
    EXPECT_EQ(dial(10).Position(), 75);
    AutomationLog.clear();
    drag(10, -5);
    EXPECT_EQ(AutomationLog, Sent({{30, At(70)}}));
    EXPECT_EQ(effect(10), 0.25f);
    // Left: the left values, and a turn writes only the left one.
    click("Parameter1");
    EXPECT_EQ(dial(10).Position(), 25);
    EXPECT_EQ(box(3), std::string("8.400"));
    AutomationLog.clear();
    drag(10, 5);
    EXPECT_EQ(AutomationLog, Sent({{10, At(30)}}));
    EXPECT_EQ(effect(30), At(70));
}

TEST_F(EditorTest, ABRoundTripsKeepEachSet) {
    std::vector<float> fullReset(N);
    for (int i = 0; i < N; ++i) fullReset[i] = effect(i);
    plugin->setProgram(2);
    open();
    drag(0, 13);
    idle();
    std::vector<float> a(N);
    for (int i = 0; i < N; ++i) a[i] = effect(i);

    AutomationLog.clear();
    click("ABcompare");  // to B: loads the first factory program
    EXPECT_EQ(opacity("ABcompare"), 255);
    EXPECT_EQ(win().ActiveSetIndex(), 1);
    for (int i = 0; i < N; ++i) EXPECT_EQ(effect(i), fullReset[i]) << i;
    ASSERT_EQ(AutomationLog.size(), size_t(N));
    for (int i = 0; i < N; ++i) EXPECT_EQ(AutomationLog[size_t(i)], (Automation{i, fullReset[i]}));
    idle();
    drag(7, -9);
    idle();
    std::vector<float> b(N);
    for (int i = 0; i < N; ++i) b[i] = effect(i);

    click("ABcompare");  // back to A
    EXPECT_EQ(opacity("ABcompare"), 0);
    for (int i = 0; i < N; ++i) EXPECT_EQ(effect(i), a[i]) << i;
    idle();
    click("ABcompare");  // B again, with its edit
    for (int i = 0; i < N; ++i) EXPECT_EQ(effect(i), b[i]) << i;
}

TEST_F(EditorTest, CopyThenABSendsTheValuesTheEffectHas) {
    open();
    drag(2, 17);
    click("Switch4");
    idle();
    std::vector<float> now(N);
    for (int i = 0; i < N; ++i) now[i] = effect(i);
    AutomationLog.clear();
    click("AisB");
    EXPECT_TRUE(AutomationLog.empty());
    EXPECT_EQ(opacity("AisB"), 0);
    click("ABcompare");
    ASSERT_EQ(AutomationLog.size(), size_t(N));
    for (int i = 0; i < N; ++i) EXPECT_EQ(AutomationLog[size_t(i)], (Automation{i, now[i]})) << i;
    for (int i = 0; i < N; ++i) EXPECT_EQ(effect(i), now[i]) << i;
}

// The factory values of a program, from an instance nobody has edited.
std::vector<float> FactoryValues(int program) {
    APlugin fresh(RecordingHost);
    fresh.setProgram(program);
    std::vector<float> values(N);
    for (int i = 0; i < N; ++i) values[i] = fresh.getParameter(i);
    return values;
}

TEST_F(EditorTest, RecallRestoresTheCurrentProgramAndRefreshesEverything) {
    for (int program : {0, Build::NumPrograms - 1}) {
        SCOPED_TRACE(program);
        if (adaptor().isOpen()) adaptor().close();
        open();
        plugin->setProgram(program);  // by the host
        idle();
        drag(4, 20);
        drag(15, -30);
        click("Switch2");
        click("LowSlope1");
        click("EQType0");
        idle();
        // A lamp showing something else must be corrected too.
        find<gui::ImageControl>("HighSlope0")->SetOpacity(255);
        const uint64_t before = calculations();
        AutomationLog.clear();
        click("RecallSwitch");
        const std::vector<float> factory = FactoryValues(program);
        ASSERT_EQ(AutomationLog.size(), size_t(N));
        for (int i = 0; i < N; ++i) {
            EXPECT_EQ(effect(i), factory[i]) << i;
            EXPECT_EQ(AutomationLog[size_t(i)], (Automation{i, factory[i]})) << i;
        }
        idle();
        EXPECT_EQ(calculations() - before, uint64_t(ResponseCurves<Build>::CurveCount));
        const int low = static_cast<int>(std::nearbyint((1.0 - factory[size_t(Shared(LowSlope))]) * 4));
        const int high = static_cast<int>(std::nearbyint((1.0 - factory[size_t(Shared(HighSlope))]) * 4));
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(opacity("LowSlope" + std::to_string(k)), k == low ? 255 : 0) << k;
            EXPECT_EQ(opacity("HighSlope" + std::to_string(k)), k == high ? 255 : 0) << k;
        }
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(opacity("Switch" + std::to_string(k)), factory[size_t(Shared(k))] > 0.5f ? 255 : 0)
                << k;
        for (int i = 0; i < N; ++i) EXPECT_EQ(win().Values(win().ActiveSetIndex())[i], factory[i]) << i;
    }
}

TEST_F(EditorTest, ResetTouchesOnlyGainsBandsAndCuts) {
    for (int i = 0; i < N; ++i) host(i, 0.3f + 0.01f * float(i % 40));
    open();
    std::vector<float> before(N);
    for (int i = 0; i < N; ++i) before[i] = effect(i);
    click("Reset");
    std::vector<Automation> expected;
    for (int set = 0; set < Build::ChannelSets; ++set)
        for (int k = 0; k < 5; ++k) expected.push_back({20 * set + k, 0.5f});
    for (int s = On1; s <= On5; ++s) expected.push_back({Shared(s), 0.0f});
    expected.push_back({Shared(LowSlope), 0.0f});
    expected.push_back({Shared(HighSlope), 0.0f});
    EXPECT_EQ(AutomationLog, expected);
    for (int i = 0; i < N; ++i) {
        bool touched = false;
        for (const Automation& a : expected) touched |= a.index == i;
        if (!touched) {
            EXPECT_EQ(effect(i), before[i]) << i;
        }
    }
    EXPECT_EQ(opacity("Reset"), 0);
}

// Only the curves of what changed are recomputed; the output gain recomputes none.
TEST_F(EditorTest, OnlyTheAffectedCurvesAreRecomputed) {
    open();
    const int both = Dual ? 2 : 1;
    struct Knob {
        int knob, curves;
    };
    for (const Knob k : {Knob{1, both}, Knob{6, both}, Knob{19, both}, Knob{5, 0}}) {
        SCOPED_TRACE(k.knob);
        const uint64_t before = calculations();
        drag(k.knob, 3);
        EXPECT_EQ(calculations() - before, uint64_t(k.curves));
        idle();  // the values come back unchanged: nothing more
        EXPECT_EQ(calculations() - before, uint64_t(k.curves));
    }
    struct Host {
        int index, curves;
    };
    const Host hosts[] = {{2, 1},
                          {Shared(EQType), 5 * both},
                          {Shared(On3), both},
                          {Shared(LowSlope), both},
                          {Shared(Reserved1), 0},
                          {5, 0}};
    for (const Host h : hosts) {
        SCOPED_TRACE(h.index);
        const uint64_t before = calculations();
        host(h.index, effect(h.index) > 0.5f ? 0.1f : 0.9f);
        idle();
        EXPECT_EQ(calculations() - before, uint64_t(h.curves));
    }
    if (Dual) {
        click("Parameter1");
        const uint64_t before = calculations();
        drag(8, 2);
        EXPECT_EQ(calculations() - before, 1u);
    }
}

}  // namespace
}  // namespace edtest

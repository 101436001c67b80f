// Mouse input delivered through the X server (XTest) to the editor of a loaded
// library: knob drags reach the effect's parameters and the host's automation,
// lamps and switches light in the idle that takes the click, the pointer turns
// into a hand over the click areas.
#include <algorithm>
#include <cmath>

#include "tests/xwindow/EditorHost.h"

// After the test framework (in EditorHost.h): Xlib's macros would clash with it.
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include "tests/xserver/ServerCursor.h"

using namespace xwindow;

namespace {

class EditorInput : public XHost, public ::testing::WithParamInterface<orveltest::BuildInfo> {
protected:
    const orveltest::BuildInfo& build() const { return GetParam(); }
};

// Round as the editor does it: to the nearest integer, ties to even.
int Round(double x) { return static_cast<int>(std::nearbyint(x)); }
float Limit(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Drag {
    const char* what;
    float left, right;  // the host's values of Gain1 (left and right in the dual build)
    int up, across;     // pointer travel in pixels
    bool shift, ctrl;
};

// Gain1's knob DIBDial0 at (96, 214), 49 x 49: one position per pixel of upward
// travel, Max 100 (1000 after a press with Shift), horizontal travel ignored.
TEST_P(EditorInput, KnobDragChangesTheParameterAndTellsTheHost) {
    const Drag drags[] = {
        {"up 25, sideways travel ignored", 0.7f, 0.5f, 25, 17, false, false},
        {"down 40", 0.55f, 0.45f, -40, -9, false, false},
        {"Shift: a thousandth per pixel", 0.3f, 0.3f, 7, 0, true, false},
        {"beyond the top stops at the maximum, linked channels limited", 0.9f, 0.5f, 250, 0, false, false},
        {"Ctrl press returns to the middle", 0.2f, 0.1f, 0, 0, false, true},
        {"beyond the bottom stops at the minimum", 0.6f, 0.6f, -150, 30, false, false},
    };
    const Area knob{96, 214, 49, 49};
    Editor editor(build());
    const Window window = openEditor(editor);
    const bool dual = build().dual;
    const int32_t left = 0, right = 20;
    int max = 100;  // the knob's maximum from the previous press
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        editor.fx.set(left, d.left);
        if (dual) editor.fx.set(right, d.right);
        const Picture before = settle(editor, window);
        editor.fx.state.automations.clear();

        // What the knob shows, where the press puts it, and what the drag sends.
        float shown = dual ? (d.left + d.right) / 2 : d.left;
        if (d.ctrl) shown = 0.5f;
        const int pressMax = d.shift ? 1000 : 100;
        const int atPress = Round(static_cast<float>(Round(shown * max)) / max * pressMax);
        max = pressMax;
        const int end = std::clamp(atPress + d.up, 0, pressMax);
        const float value = static_cast<float>(end) / pressMax;
        const float half = dual ? (d.left - d.right) / 2 : 0.0f;
        const float wantLeft = Limit(value + half), wantRight = Limit(value - half);

        movePointer(window, knob.centreX(), knob.centreY());
        if (d.shift) key(XK_Shift_L, true);
        if (d.ctrl) key(XK_Control_L, true);
        button(1, true);
        movePointer(window, knob.centreX() + d.across / 2, knob.centreY() - d.up / 2);
        movePointer(window, knob.centreX() + d.across, knob.centreY() - d.up);
        button(1, false);
        if (d.shift) key(XK_Shift_L, false);
        if (d.ctrl) key(XK_Control_L, false);
        sync();
        EXPECT_TRUE(Eventually([&] {
            editor.idle();
            return editor.fx.get(left) == wantLeft && (!dual || editor.fx.get(right) == wantRight);
        })) << editor.fx.get(left)
            << " " << editor.fx.get(right);

        // The host heard of every step, of this knob's parameters only, the last one last.
        const Picture after = settle(editor, window);
        const auto& heard = editor.fx.state.automations;
        ASSERT_GE(heard.size(), dual ? 2u : 1u);
        for (const auto& a : heard) EXPECT_TRUE(a.index == left || (dual && a.index == right)) << a.index;
        if (dual) {
            EXPECT_EQ(heard[heard.size() - 2].index, left);
            EXPECT_EQ(heard[heard.size() - 2].value, wantLeft);
            EXPECT_EQ(heard.back().index, right);
            EXPECT_EQ(heard.back().value, wantRight);
        } else {
            EXPECT_EQ(heard.back().index, left);
            EXPECT_EQ(heard.back().value, wantLeft);
        }
        EXPECT_NE(Crop(before, knob), Crop(after, knob)) << "the pointer moved on the screen";
    }
}

struct Lamp {
    const char* what;
    Area area;
    int parameter;  // position in the shared block
    float start;    // the host's value before the click
    float sent;     // the value the click sends
};

// Lamps and switches send their value and light at once, in the idle that takes
// the click: this host only records the automation and echoes nothing.
TEST_P(EditorInput, LampAndSwitchClicksLightAtOnce) {
    const int eqTypeTop = build().dual ? 421 : 406;
    const Lamp lamps[] = {
        {"LowSlope1: 24 dB/oct", {16, 241, 30, 10}, 7, 0.0f, 0.75f},
        {"HighSlope3: -6 dB/oct", {474, 265, 30, 10}, 8, 0.0f, 0.25f},
        {"EQType0: type 1", {531, eqTypeTop, 30, 10}, 9, 0.0f, 1.0f},
        {"EQType1: type 2", {531, eqTypeTop + 12, 30, 10}, 9, 0.0f, 2.0f / 3.0f},
        {"Switch2: band 1 on", {136, 194, 13, 13}, 2, 0.0f, 1.0f},
        {"Switch0: low shelf on", {74, 214, 13, 13}, 0, 0.0f, 1.0f},
    };
    Editor editor(build());
    const Window window = openEditor(editor);
    for (const Lamp& lamp : lamps) {
        SCOPED_TRACE(lamp.what);
        const int32_t index = editor.shared(lamp.parameter);
        editor.fx.set(index, lamp.start);
        const std::vector<std::uint32_t> dark = Crop(settle(editor, window), lamp.area);
        editor.fx.state.automations.clear();

        click(window, lamp.area);
        ASSERT_TRUE(Eventually([&] {
            editor.idle();
            return editor.fx.get(index) == lamp.sent;
        }));
        ASSERT_EQ(editor.fx.state.automations.size(), 1u);
        EXPECT_EQ(editor.fx.state.automations[0].index, index);
        EXPECT_EQ(editor.fx.state.automations[0].value, lamp.sent);
        // Lit without any further idle.
        EXPECT_TRUE(Eventually([&] { return Crop(screenshot(window), lamp.area) != dark; }));
    }
    // A lit switch clicked again sends 0 and goes dark at the next idle.
    const Lamp& lowShelf = lamps[5];
    const std::vector<std::uint32_t> lit = Crop(settle(editor, window), lowShelf.area);
    click(window, lowShelf.area);
    ASSERT_TRUE(Eventually([&] {
        editor.idle();
        return editor.fx.get(editor.shared(0)) == 0.0f;
    }));
    EXPECT_TRUE(Eventually([&] { return Crop(screenshot(window), lowShelf.area) != lit; }));
}

TEST_P(EditorInput, HandCursorOverTheClickAreasOnly) {
    ASSERT_TRUE(xserver::CanReadCursor(display));
    // What the server shows over a window of the host's own with each shape.
    const xserver::CursorPicture arrow =
        xserver::FontCursorPicture(display, XC_left_ptr, EditorWidth + 200, 600);
    const xserver::CursorPicture hand = xserver::FontCursorPicture(display, XC_hand2, EditorWidth + 200, 600);
    ASSERT_NE(arrow, hand);

    Editor editor(build());
    const Window window = openEditor(editor, 0, 0);
    struct Spot {
        const char* what;
        int x, y;
        bool hand;
    };
    const Spot spots[] = {
        {"title", 300, 30, false},
        {"Logo", 12 + 52, 6 + 24, true},
        {"Gain1 knob", 120, 238, false},
        {"UsersManual", 548, 30, true},
        {"between the icons", 574, 30, false},
        {"About", 601, 30, true},
        {"Logo's last pixel", 116, 53, true},
        {"just beyond the Logo", 117, 53, false},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        movePointer(window, spot.x, spot.y);
        sync();
        EXPECT_TRUE(Eventually([&] {
            editor.idle();
            return xserver::CurrentCursor(display) == (spot.hand ? hand : arrow);
        }));
    }
}

ORVEL_FOR_EACH_BUILD(EditorInput);

}  // namespace

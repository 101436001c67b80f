// The knob: vertical drag, clamping, change events, run-time maximum, pointer angle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gui/Dial.h"
#include "platform/gui/Form.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

struct DialOnForm : ::testing::Test {
    Form form{645, 478};
    Dial& dial = form.Add<Dial>();
    std::vector<int> changes;  // Position at each OnChange

    DialOnForm() {
        dial.SetBounds(96, 214, 49, 49);
        dial.OnChange = [this](Dial& d) { changes.push_back(d.Position()); };
    }
    void Press(int x, int y, ShiftState shift = 0) {
        form.MouseDown(MouseButton::Left, shift | ssLeft, x, y);
    }
    void Move(int x, int y) { form.MouseMove(ssLeft, x, y); }
    void Release(int x, int y) { form.MouseUp(MouseButton::Left, 0, x, y); }
};

}  // namespace

TEST_F(DialOnForm, DragMovesOnePositionPerPixelUpwardIgnoringHorizontalTravel) {
    dial.SetPosition(40);
    changes.clear();
    Press(100, 250);
    Move(100, 230);  // 20 up
    EXPECT_EQ(dial.Position(), 60);
    Move(300, 230);  // far to the right, off the knob: still captured, no vertical travel
    EXPECT_EQ(dial.Position(), 60);
    Move(130, 262);  // 12 below the press
    EXPECT_EQ(dial.Position(), 28);
    Release(130, 262);
    Move(100, 100);  // after release nothing moves the knob
    EXPECT_EQ(dial.Position(), 28);
    EXPECT_EQ(changes, (std::vector<int>{60, 60, 28}));
}

// Drawn larger, the knob counts its travel in pixels of the 100 % size: the same
// hand movement sweeps it at every size (whole positions, toward zero).
TEST_F(DialOnForm, DragCountsPixelsOfTheHundredPercentSize) {
    struct Case {
        int scale, up, moved;
    };
    for (const Case& c : {Case{100, 20, 20}, Case{150, 3, 2}, Case{150, 30, 20}, Case{150, -4, -2},
                          Case{200, 50, 25}, Case{200, 1, 0}, Case{200, -7, -3}}) {
        SCOPED_TRACE(std::to_string(c.scale) + " % " + std::to_string(c.up));
        dial.ScalePercent = c.scale;
        dial.SetPosition(50);
        Press(100, 250);
        Move(100, 250 - c.up);
        EXPECT_EQ(dial.Position(), 50 + c.moved);
        Release(100, 250 - c.up);
    }
}

// Wheel notches reach the control under the pointer, none while a button is held.
TEST_F(DialOnForm, WheelGoesToTheControlUnderThePointerWhenNoButtonIsHeld) {
    std::vector<int> notches;
    dial.OnMouseWheel = [&](Control&, ShiftState shift, int x, int y, int n) {
        notches.push_back(n);
        EXPECT_EQ(shift, ssShift);
        EXPECT_EQ(x, 4);  // control-relative
        EXPECT_EQ(y, 6);
    };
    form.MouseWheel(ssShift, 100, 220, 2);
    form.MouseWheel(ssShift, 100, 220, -1);
    form.MouseWheel(ssShift, 20, 20, 1);  // beside the knob
    Press(100, 250);
    form.MouseWheel(ssShift, 100, 220, 1);  // while dragging
    Release(100, 250);
    EXPECT_EQ(notches, (std::vector<int>{2, -1}));
}

TEST_F(DialOnForm, DragClampsToTheRangeAndReturnsFromTheLimit) {
    dial.SetPosition(90);
    Press(120, 240);
    Move(120, 200);  // +40 would be 130
    EXPECT_EQ(dial.Position(), 100);
    Move(120, 500);  // -260 would be -170
    EXPECT_EQ(dial.Position(), 0);
    Move(120, 235);  // the position follows the travel from the press, not from the limit
    EXPECT_EQ(dial.Position(), 95);
}

TEST_F(DialOnForm, EveryAssignmentRaisesOnChangeEvenWithoutChangeAndClamps) {
    const struct {
        int assigned, expected;
    } cases[] = {{5, 5}, {5, 5}, {-3, 0}, {0, 0}, {100, 100}, {250, 100}, {INT32_MIN, 0}, {INT32_MAX, 100}};
    for (const auto& c : cases) dial.SetPosition(c.assigned);
    ASSERT_EQ(changes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(changes[i], cases[i].expected) << i;
}

TEST_F(DialOnForm, MouseDownHandlerRescalesBeforeTheDragStarts) {
    // The editor's press handler: Shift gives a maximum of 1000, otherwise 100,
    // keeping the value; the position always stays within the maximum.
    std::vector<int> maxAtPress;
    dial.OnMouseDown = [&](Control& sender, MouseButton, ShiftState shift, int, int) {
        auto& d = static_cast<Dial&>(sender);
        maxAtPress.push_back(d.Max());
        const float f = float(d.Position()) / float(d.Max());
        d.Enabled = false;
        if (shift & ssShift) {
            d.SetMax(1000);
            d.SetPosition(int(std::nearbyint(f * 1000)));
        } else {
            d.SetPosition(int(std::nearbyint(f * 100)));
            d.SetMax(100);
        }
        d.Enabled = true;
    };
    dial.SetPosition(50);
    Press(110, 230, ssShift);
    EXPECT_EQ(dial.Max(), 1000);
    EXPECT_EQ(dial.Position(), 500);
    Move(110, 220);
    EXPECT_EQ(dial.Position(), 510);  // 1/1000 per pixel
    Release(110, 220);
    Press(110, 230);
    EXPECT_EQ(dial.Max(), 100);
    EXPECT_EQ(dial.Position(), 51);  // 0.51 kept, to the nearest hundredth
    Move(110, 227);
    EXPECT_EQ(dial.Position(), 54);
    Release(110, 227);
    EXPECT_EQ(maxAtPress, (std::vector<int>{100, 1000}));
}

TEST_F(DialOnForm, OtherButtonsRaiseMouseDownButDoNotDrag) {
    int downs = 0;
    dial.OnMouseDown = [&](Control&, MouseButton, ShiftState, int, int) { ++downs; };
    dial.SetPosition(30);
    for (MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
        form.MouseDown(b, 0, 110, 240);
        form.MouseMove(0, 110, 200);
        form.MouseUp(b, 0, 110, 200);
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(dial.Position(), 30);
}

TEST_F(DialOnForm, LoweringMaxPullsThePositionIn) {
    dial.SetMax(1000);
    dial.SetPosition(800);
    dial.SetMax(100);
    EXPECT_EQ(dial.Position(), 100);
    dial.SetMax(-5);
    EXPECT_EQ(dial.Max(), 0);
    EXPECT_EQ(dial.Position(), 0);
    dial.SetPosition(7);  // a zero range holds only 0 and draws at the start angle
    EXPECT_EQ(dial.Position(), 0);
    EXPECT_EQ(dial.PointerAngle(), 210);
}

TEST(DialPointer, AngleIsRoundedToWholeDegreesWithTiesToEven) {
    const struct {
        int position, max, angle;
    } cases[] = {
        // angle: 210 + 300 * position / max, worked out by hand
        {0, 100, 210},  {50, 100, 360},  {100, 100, 510},  {1, 100, 213},
        {1, 1000, 210}, {2, 1000, 211},  {333, 1000, 310}, {1000, 1000, 510},  // 210.3, 210.6, 309.9
        {5, 1000, 212}, {15, 1000, 214}, {995, 1000, 508},                     // ties 211.5, 214.5, 508.5
    };
    for (const auto& c : cases) {
        Dial d;
        d.SetMax(c.max);
        d.SetPosition(c.position);
        EXPECT_EQ(d.PointerAngle(), c.angle) << c.position << "/" << c.max;
    }
}

TEST(DialPointer, PointerCentreStandsTwentyPixelsFromTheKnobCentre) {
    const Color dot = Rgb(255, 255, 160), grey = Rgb(102, 102, 102);
    Image pointer{"", Bitmap(10, 10, grey), grey};  // a 6 x 6 dot centred in a keyed square
    pointer.Pixels.FillRect({2, 2, 8, 8}, dot);
    for (int position : {0, 25, 50, 75, 100}) {
        Form form(200, 200);
        form.Color = clBlack;
        Dial& d = form.Add<Dial>();
        d.SetFace({"", Bitmap(49, 49, clBlack), clBlack});
        d.SetPointer(pointer);
        d.SetBounds(50, 60, 49, 49);
        d.SetPosition(position);
        form.Paint();
        const auto c = guitest::CentroidOf(form.Canvas(), dot);
        ASSERT_EQ(c.Count, 36) << position;
        // Clockwise from 12 o'clock; y grows downward.
        const double a = (210.0 + 3.0 * position) * std::numbers::pi / 180;
        const double knobX = 50 + 24.5, knobY = 60 + 24.5;
        EXPECT_NEAR(c.X, knobX + 20 * std::sin(a), 1.0) << position;
        EXPECT_NEAR(c.Y, knobY - 20 * std::cos(a), 1.0) << position;
        // The face is transparent: nothing but the dot was drawn.
        EXPECT_EQ(guitest::CountNot(form.Canvas(), form.Canvas().Bounds(), clBlack), 36);
    }
}

// The form: repainting only what was invalidated, mouse capture, bad input.
#include <gtest/gtest.h>

#include <climits>

#include "platform/gui/Dial.h"
#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

// Paints itself in a new shade each time, so that a repaint shows in its pixels.
struct PaintCounter : Control {
    int paints = 0;
    void Paint(Canvas& canvas) override {
        ++paints;
        // Fills only the clip it is given, so the shade shows which paint reached each pixel.
        canvas.Target.FillRect(canvas.Clip, Rgb(paints, 0, 0));
    }
};

}  // namespace

TEST(Form, RepaintsOnlyTheInvalidatedAreas) {
    Form form(645, 478);
    auto& background = form.Add<PaintCounter>();
    background.SetBounds(0, 0, 645, 478);
    Dial& dial = form.Add<Dial>();
    dial.SetBounds(306, 214, 49, 49);
    dial.SetPointer(guitest::SolidImage(10, 10, clWhite));
    auto& far = form.Add<PaintCounter>();
    far.SetBounds(14, 68, 100, 50);

    ASSERT_TRUE(form.NeedsPaint());
    form.Paint();
    EXPECT_FALSE(form.NeedsPaint());
    EXPECT_TRUE(form.Paint().empty());  // nothing dirty: nothing painted
    EXPECT_EQ(background.paints, 1);
    // A copy of the whole canvas after the first paint, compared pixel by pixel below.
    const Bitmap before = form.Canvas();

    dial.SetPosition(70);
    const auto painted = form.Paint();
    // Moving the dial invalidates just its bounds: one rectangle is painted, and the far control
    // keeps its single paint.
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], dial.BoundsRect());
    EXPECT_EQ(far.paints, 1);
    // Outside the dial every pixel is as before, although the background would now paint another shade.
    int changedOutside = 0;
    for (int y = 0; y < 478; ++y)
        for (int x = 0; x < 645; ++x)
            changedOutside +=
                !dial.BoundsRect().Contains(x, y) && form.Canvas().Pixel(x, y) != before.Pixel(x, y);
    EXPECT_EQ(changedOutside, 0);
    // The dial's corner shows shade 2, the background's second paint, clipped to the dial's
    // rectangle.
    EXPECT_EQ(form.Canvas().Pixel(306, 214), Rgb(2, 0, 0));

    // An assignment that leaves the pointer where it stands repaints nothing.
    dial.SetPosition(70);
    EXPECT_FALSE(form.NeedsPaint());
}

TEST(Form, OverlappingInvalidationsMergeAndAreClippedToTheForm) {
    Form form(100, 100);
    // The first paint clears the form's initial dirty state, so only the four rectangles below
    // remain.
    form.Paint();
    // {10,10,30,30} and {20,20,40,40} overlap and merge into {10,10,40,40}; {70,70,500,500} is cut
    // to the 100 by 100 form; the rectangle wholly at negative coordinates is dropped.
    form.Invalidate({10, 10, 30, 30});
    form.Invalidate({20, 20, 40, 40});
    form.Invalidate({70, 70, 500, 500});
    form.Invalidate({-10, -10, -1, -1});
    auto painted = form.Paint();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0], (Rect{10, 10, 40, 40}));
    EXPECT_EQ(painted[1], (Rect{70, 70, 100, 100}));
}

TEST(Form, CaptureKeepsInputWithThePressedControlUntilAllButtonsAreUp) {
    Form form(200, 100);
    auto& a = form.Add<PaintCounter>();
    a.SetBounds(0, 0, 50, 50);
    auto& b = form.Add<PaintCounter>();
    b.SetBounds(100, 0, 50, 50);
    int movesA = 0, movesB = 0, upsA = 0;
    a.OnMouseMove = [&](Control&, ShiftState, int, int) { ++movesA; };
    b.OnMouseMove = [&](Control&, ShiftState, int, int) { ++movesB; };
    a.OnMouseUp = [&](Control&, MouseButton, ShiftState, int x, int y) {
        ++upsA;
        EXPECT_EQ(x, 120);  // control-relative, also outside the control
        EXPECT_EQ(y, 10);
    };
    // Left is pressed on a, then right is added; the move to (120,10) over b still goes to a, and
    // releasing left keeps the capture because right is still down.
    form.MouseDown(MouseButton::Left, ssLeft, 10, 10);
    form.MouseDown(MouseButton::Right, ssLeft | ssRight, 10, 10);
    form.MouseMove(ssLeft | ssRight, 120, 10);
    form.MouseUp(MouseButton::Left, ssRight, 120, 10);
    EXPECT_EQ(form.CaptureControl(), &a);
    form.MouseMove(ssRight, 121, 10);
    form.MouseUp(MouseButton::Right, 0, 120, 10);
    EXPECT_EQ(form.CaptureControl(), nullptr);
    // Capture has ended, so this move reaches b: a counts the moves at 120 and 121, and b only
    // this one.
    form.MouseMove(0, 120, 10);
    EXPECT_EQ(movesA, 2);
    EXPECT_EQ(movesB, 1);
    EXPECT_EQ(upsA, 2);
}

TEST(Form, BadSizesAndPositionsDoNoHarm) {
    // A negative width clamps to 0, and a zero-sized form paints nothing even when fully
    // invalidated.
    Form empty(-3, INT_MAX);
    EXPECT_EQ(empty.Width(), 0);
    auto& c = empty.Add<Dial>();
    c.SetPosition(5);
    empty.InvalidateAll();
    EXPECT_TRUE(empty.Paint().empty());

    Form form(50, 50);
    Dial& dial = form.Add<Dial>();
    dial.SetPointer(guitest::SolidImage(10, 10, clWhite));
    dial.SetBounds(INT_MAX / 2, INT_MIN / 2, -10, 49);
    EXPECT_EQ(dial.Width(), 0);
    // v / 2 is taken before negating, so -(v / 2) stays in range even for INT_MIN.
    for (int v : {INT_MIN, -1, 0, 49, 50, INT_MAX}) {
        form.MouseDown(MouseButton::Left, ssLeft, v, v);
        form.MouseMove(ssLeft, -(v / 2), v);
        form.MouseUp(MouseButton::Left, 0, v, v);
    }
    dial.SetBounds(0, 0, 49, 49);
    form.MouseDown(MouseButton::Left, ssLeft, 10, 10);
    // Dragging upward raises the dial: travel to INT_MIN clamps to Max, and travel to INT_MAX
    // clamps to 0.
    form.MouseMove(ssLeft, 10, INT_MIN);  // absurd travel clamps
    EXPECT_EQ(dial.Position(), dial.Max());
    form.MouseMove(ssLeft, 10, INT_MAX);
    EXPECT_EQ(dial.Position(), 0);
    form.MouseUp(MouseButton::Left, 0, 10, 10);
    form.Paint();
}

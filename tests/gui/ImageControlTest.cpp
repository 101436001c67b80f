// Image controls: opacity, colour key, clicks, cursors.
#include <gtest/gtest.h>

#include "platform/gui/Form.h"
#include "platform/gui/ImageControl.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

struct Lamp : ::testing::Test {
    Form form{100, 60};
    ImageControl& lamp = form.Add<ImageControl>();
    int clicks = 0;

    Lamp() {
        form.Color = Rgb(20, 20, 20);
        Image bar{"", Bitmap(30, 10, clBlack), clBlack};  // black is transparent
        bar.Pixels.FillRect({5, 2, 25, 8}, Rgb(0, 230, 0));
        lamp.SetPicture(bar);
        lamp.SetBounds(16, 20, 30, 10);
        lamp.OnClick = [this](Control&) { ++clicks; };
    }
    void Click(int x, int y) {
        form.MouseDown(MouseButton::Left, ssLeft, x, y);
        form.MouseUp(MouseButton::Left, 0, x, y);
    }
};

}  // namespace

TEST_F(Lamp, LitShowsThePictureThroughItsKeyAndDarkShowsNothing) {
    form.Paint();
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {21, 22, 41, 28}, Rgb(0, 230, 0)), 0);
    // The keyed border shows the form beneath.
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {16, 20, 46, 22}, Rgb(20, 20, 20)), 0);
    lamp.SetOpacity(0);
    form.Paint();
    EXPECT_EQ(guitest::CountNot(form.Canvas(), form.Canvas().Bounds(), Rgb(20, 20, 20)), 0);
    lamp.SetOpacity(255);
    form.Paint();
    EXPECT_EQ(form.Canvas().Pixel(30, 25), Rgb(0, 230, 0));
}

TEST_F(Lamp, DarkLampStillTakesClicksButHiddenOneDoesNot) {
    lamp.SetOpacity(0);
    Click(20, 25);
    EXPECT_EQ(clicks, 1);
    Click(60, 25);  // beside it
    EXPECT_EQ(clicks, 1);
    lamp.SetVisible(false);
    Click(20, 25);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Lamp, ClickNeedsPressAndReleaseOnTheControl) {
    form.MouseDown(MouseButton::Left, ssLeft, 20, 25);
    form.MouseUp(MouseButton::Left, 0, 80, 50);  // released elsewhere
    form.MouseDown(MouseButton::Left, ssLeft, 80, 50);
    form.MouseUp(MouseButton::Left, 0, 20, 25);  // pressed elsewhere
    form.MouseDown(MouseButton::Right, ssRight, 20, 25);
    form.MouseUp(MouseButton::Right, 0, 20, 25);  // not the left button
    form.MouseUp(MouseButton::Left, 0, 20, 25);   // release without press
    EXPECT_EQ(clicks, 0);
}

TEST_F(Lamp, CursorFollowsTheControlUnderThePointer) {
    auto& area = form.Add<ImageControl>();
    area.SetBounds(60, 10, 30, 30);
    area.Cursor = Cursor::HandPoint;
    form.MouseMove(0, 70, 20);
    EXPECT_EQ(form.CursorShape(), Cursor::HandPoint);
    form.MouseMove(0, 20, 25);
    EXPECT_EQ(form.CursorShape(), Cursor::Arrow);
    form.MouseMove(0, 5, 5);  // the bare form
    EXPECT_EQ(form.CursorShape(), Cursor::Arrow);
    // During a drag begun on the hand area the hand stays, wherever the pointer goes.
    form.MouseDown(MouseButton::Left, ssLeft, 70, 20);
    form.MouseMove(ssLeft, 5, 5);
    EXPECT_EQ(form.CursorShape(), Cursor::HandPoint);
    form.MouseUp(MouseButton::Left, 0, 5, 5);
    EXPECT_EQ(form.CursorShape(), Cursor::Arrow);
}

TEST_F(Lamp, ShrinkingTheControlUncoversWhatWasBeneath) {
    // A meter cover: a black picture anchored at its top; a lower height shows the form below it.
    auto& cover = form.Add<ImageControl>();
    cover.SetPicture(guitest::SolidImage(10, 30, clBlack));
    cover.SetBounds(80, 10, 10, 30);
    form.Paint();
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {80, 10, 90, 40}, clBlack), 0);
    cover.SetHeight(12);
    const auto painted = form.Paint();
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {80, 10, 90, 22}, clBlack), 0);
    EXPECT_EQ(guitest::CountNot(form.Canvas(), {80, 22, 90, 40}, Rgb(20, 20, 20)), 0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], (Rect{80, 10, 90, 40}));
}

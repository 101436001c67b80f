// The pop-up menu: where its items lie, which item a point hits, the check mark
// and the lit item on the bitmap, choosing and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gui/Form.h"
#include "platform/gui/PopupMenu.h"
#include "tests/gui/GuiFixtures.h"

using namespace gui;

namespace {

// Liberation Sans in font units of a 2048-unit em: ascent 1854, descent 434.
int LineHeight(int height) {
    return std::lround(1854.0 * height / 2048) + std::lround(434.0 * height / 2048);
}

// A control that records the presses it gets.
class Recorder : public Control {
public:
    void Paint(Canvas&) override {}
    void MouseDown(MouseButton, ShiftState, int, int) override { ++presses; }
    int presses = 0;
};

struct MenuForm {
    MenuForm() : form(645, 478) {
        form.Color = clBlack;
        under = &form.Add<Recorder>();
        under->SetBounds(0, 0, 645, 478);
        menu = &form.Add<PopupMenu>();
        menu->SetItems({{"Size 100 %", false}, {"Size 150 %", true}, {"Size 200 %", false}});
        menu->OnChoose = [this](PopupMenu&, int index) { chosen.push_back(index); };
    }
    void press(MouseButton button, int x, int y) {
        form.MouseDown(button, 0, x, y);
        form.MouseUp(button, 0, x, y);
    }
    Form form;
    Recorder* under = nullptr;
    PopupMenu* menu = nullptr;
    std::vector<int> chosen;
};

TEST(PopupMenu, ItemsLieInAColumnAndPointsHitTheirItem) {
    MenuForm f;
    f.menu->Popup(100, 50, f.form.Canvas().Bounds());
    const int h = LineHeight(f.menu->Font.Height) + 2 * PopupMenu::Padding;
    const int w = PopupMenu::MarkColumn + TextWidth("Size 100 %", f.menu->Font) + PopupMenu::RightMargin;
    EXPECT_EQ(f.menu->MenuRect(), Rect::FromSize(100, 50, w, 3 * h + 2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.menu->ItemRect(i), Rect::FromSize(101, 51 + i * h, w - 2, h)) << i;
    EXPECT_EQ(f.menu->ItemRect(3), Rect{});

    const struct {
        int x, y, item;
    } points[] = {
        {101, 51, 0},                  // first pixel inside the frame
        {100 + w - 2, 51 + h - 1, 0},  // last pixel of the first item
        {101, 51 + h, 1},              // first row of the second
        {150, 51 + 2 * h + h / 2, 2},
        {100, 60, -1},              // the frame
        {150, 50 + 3 * h + 1, -1},  // the frame below the last item
        {99, 60, -1},
        {400, 300, -1},
    };
    for (const auto& p : points) EXPECT_EQ(f.menu->ItemAt(p.x, p.y), p.item) << p.x << "," << p.y;
}

TEST(PopupMenu, StaysInsideItsArea) {
    MenuForm f;
    f.menu->Popup(0, 0, f.form.Canvas().Bounds());
    const int w = f.menu->MenuRect().Width(), h = f.menu->MenuRect().Height();
    const Rect form = f.form.Canvas().Bounds(), box{10, 20, 300, 200};
    const struct {
        int x, y;
        Rect area;
        int left, top;
    } cases[] = {
        {100, 50, form, 100, 50},
        {640, 470, form, 645 - w, 478 - h},
        {-20, -5, form, 0, 0},
        {2000, 30, form, 645 - w, 30},
        {290, 190, box, 300 - w, 200 - h},
        {0, 0, box, 10, 20},
        {50, 50, Rect{0, 0, w - 1, h - 1}, 0, 0},  // larger than its area: at the area's corner
    };
    for (const auto& c : cases) {
        f.menu->Popup(c.x, c.y, c.area);
        EXPECT_EQ(f.menu->MenuRect(), Rect::FromSize(c.left, c.top, w, h)) << c.x << "," << c.y;
    }
}

TEST(PopupMenu, DrawsTheCheckMarkOnTheCheckedItemAndLightsTheItemUnderThePointer) {
    MenuForm f;
    f.form.Paint();
    f.menu->Popup(200, 100, f.form.Canvas().Bounds());
    f.form.MouseMove(0, f.menu->ItemRect(2).Left + 40, f.menu->ItemRect(2).Top + 3);
    f.form.Paint();
    const Bitmap& b = f.form.Canvas();
    const Rect menu = f.menu->MenuRect();
    // Greenish pixels (the mark) in an item's mark column.
    auto markPixels = [&](int i) {
        const Rect r = f.menu->ItemRect(i);
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Left + PopupMenu::MarkColumn; ++x)
                n += GreenOf(b.Pixel(x, y)) - RedOf(b.Pixel(x, y)) > 50;
        return n;
    };
    EXPECT_EQ(markPixels(0), 0);
    EXPECT_GE(markPixels(1), 10);
    EXPECT_EQ(guitest::CountNot(b,
                                Rect::FromSize(f.menu->ItemRect(0).Left, f.menu->ItemRect(0).Top,
                                               PopupMenu::MarkColumn, f.menu->ItemRect(0).Height()),
                                f.menu->Background),
              0);
    // The lit item's mark column is the lit colour; text is drawn in every item.
    const Rect lit = f.menu->ItemRect(2);
    EXPECT_EQ(f.menu->LitItem(), 2);
    EXPECT_EQ(guitest::CountNot(b, Rect::FromSize(lit.Left, lit.Top, PopupMenu::MarkColumn, lit.Height()),
                                f.menu->Lit),
              0);
    for (int i = 0; i < 3; ++i) {
        const Rect r = f.menu->ItemRect(i);
        const Color behind = i == 2 ? f.menu->Lit : f.menu->Background;
        EXPECT_GT(
            guitest::CountNot(b, Rect{r.Left + PopupMenu::MarkColumn, r.Top, r.Right, r.Bottom}, behind), 20)
            << i;
    }
    // The frame, and nothing outside the menu.
    EXPECT_EQ(guitest::CountNot(b, Rect{menu.Left, menu.Top, menu.Right, menu.Top + 1}, f.menu->Frame), 0);
    EXPECT_EQ(guitest::CountNot(b, Rect{menu.Left, menu.Top, menu.Left + 1, menu.Bottom}, f.menu->Frame), 0);
    EXPECT_EQ(guitest::CountNot(b, Rect{0, 0, 645, menu.Top}, clBlack), 0);
    EXPECT_EQ(guitest::CountNot(b, Rect{0, menu.Bottom, 645, 478}, clBlack), 0);
    // Closed, the menu's area shows what lies under it again.
    EXPECT_TRUE(f.menu->Escape());
    f.form.Paint();
    EXPECT_EQ(guitest::CountNot(b, b.Bounds(), clBlack), 0);
}

TEST(PopupMenu, ReleaseOnAnItemChoosesItAndAPressOutsideOrEscapeCloses) {
    MenuForm f;
    const Rect form = f.form.Canvas().Bounds();
    auto centre = [&](int i) {
        const Rect r = f.menu->ItemRect(i);
        return std::pair{r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    };
    // Left or right button on an item: chosen, then closed.
    for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        f.menu->Popup(100, 50, form);
        auto [x, y] = centre(2);
        f.press(button, x, y);
        EXPECT_FALSE(f.menu->IsOpen());
    }
    EXPECT_EQ(f.chosen, (std::vector<int>{2, 2}));
    // A press outside closes without a choice and reaches nothing under the menu.
    f.menu->Popup(100, 50, form);
    f.press(MouseButton::Left, 500, 400);
    EXPECT_FALSE(f.menu->IsOpen());
    EXPECT_EQ(f.under->presses, 0);
    // Pressed on an item, released off the menu: no choice, still open.
    f.menu->Popup(100, 50, form);
    auto [x0, y0] = centre(0);
    f.form.MouseDown(MouseButton::Left, 0, x0, y0);
    f.form.MouseUp(MouseButton::Left, 0, 500, 400);
    EXPECT_TRUE(f.menu->IsOpen());
    // A press on the frame chooses nothing either.
    f.press(MouseButton::Left, f.menu->MenuRect().Left, y0);
    EXPECT_TRUE(f.menu->IsOpen());
    EXPECT_EQ(f.chosen.size(), 2u);
    // Escape closes an open menu only.
    EXPECT_TRUE(f.menu->Escape());
    EXPECT_FALSE(f.menu->IsOpen());
    EXPECT_FALSE(f.menu->Escape());
    // Closed, the form's input goes to the controls again.
    f.press(MouseButton::Left, 500, 400);
    EXPECT_EQ(f.under->presses, 1);
    EXPECT_EQ(f.chosen.size(), 2u);
}

}  // namespace

// A pop-up menu: a column of items, a check mark before the checked ones, the
// item under the pointer lit. While open it takes every mouse press on the form:
// releasing a button on an item chooses it, a press outside the menu or Escape
// closes it without a choice. The menu always lies inside the area it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/Control.h"
#include "platform/gui/Font.h"

namespace gui {

class PopupMenu : public Control {
public:
    struct Item {
        std::string Caption;
        bool Checked = false;
    };

    PopupMenu();

    // Appearance.
    gui::Font Font{"Arial", 12, Rgb(230, 230, 230), false};
    gui::Color Background = Rgb(28, 28, 30);
    gui::Color Frame = Rgb(150, 150, 155);
    gui::Color Lit = Rgb(62, 62, 66);  // behind the item under the pointer
    gui::Color Mark = Rgb(120, 220, 120);
    static constexpr int Padding = 4;       // above and below an item's text
    static constexpr int MarkColumn = 22;   // left of the text, where the check mark stands
    static constexpr int RightMargin = 14;  // right of the longest text

    // Raised with the chosen item's index, after the menu has closed.
    std::function<void(PopupMenu& sender, int index)> OnChoose;

    void SetItems(std::vector<Item> items);
    const std::vector<Item>& Items() const { return items; }

    // Opens the menu with its top-left corner at (x, y), moved as little as needed
    // to lie inside area (form coordinates); the menu then takes all input in area.
    void Popup(int x, int y, const Rect& area);
    void Close();
    bool IsOpen() const { return Visible(); }
    // Closes the menu without a choice, as the Escape key does; false when it was closed.
    bool Escape();

    // Where the menu and its items lie, in form coordinates.
    Rect MenuRect() const { return menu; }
    Rect ItemRect(int index) const;
    // The item at (x, y) in form coordinates; -1 for none.
    int ItemAt(int x, int y) const;
    int LitItem() const { return lit; }

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void MouseMove(ShiftState shift, int x, int y) override;
    void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;

private:
    int ItemHeight() const;
    void SetLit(int index);

    std::vector<Item> items;
    Rect menu;
    int lit = -1;
    bool pressedInside = false;
};

}  // namespace gui

/*
 * A menu that stays a hidden control until Popup. While open it covers the whole given area, so it
 * receives every press there. A press outside the menu rectangle closes it. A release on an item,
 * after a press inside the menu, closes it and reports the item's index through OnChoose. The menu
 * and item rectangles are in form coordinates, which the mouse handlers rebuild from control
 * coordinates; lit is the highlighted item, or -1 for none.
 */
#include "platform/gui/PopupMenu.h"

#include <algorithm>

#include "platform/gui/Draw.h"

namespace gui {

PopupMenu::PopupMenu() { SetVisible(false); }

void PopupMenu::SetItems(std::vector<Item> list) {
    items = std::move(list);
    // Only the old rectangle is repainted; the menu's size follows the new items at the next
    // Popup.
    if (IsOpen()) Invalidate(menu);
}

int PopupMenu::ItemHeight() const { return MetricsOf(Font).LineHeight() + 2 * Padding; }

void PopupMenu::Popup(int x, int y, const Rect& area) {
    int width = 0;
    for (const Item& item : items) width = std::max(width, TextWidth(item.Caption, Font));
    width += MarkColumn + RightMargin;
    // One pixel of frame above the first item and below the last.
    const int height = static_cast<int>(items.size()) * ItemHeight() + 2;
    // Moved back inside the area where it would reach out; larger than the area: its top-left corner.
    const int left = std::max(area.Left, std::min(x, area.Right - width));
    const int top = std::max(area.Top, std::min(y, area.Bottom - height));
    // When the menu is reopened while open, its old place is cleared first.
    if (IsOpen()) Invalidate(menu);
    menu = Rect::FromSize(left, top, width, height);
    lit = -1;
    pressedInside = false;
    SetBounds(area.Left, area.Top, area.Width(), area.Height());
    SetVisible(true);
    Invalidate(menu);
}

void PopupMenu::Close() {
    if (!IsOpen()) return;
    Invalidate(menu);
    SetVisible(false);
    lit = -1;
}

// Tells the caller whether the key closed something.
bool PopupMenu::Escape() {
    const bool wasOpen = IsOpen();
    Close();
    return wasOpen;
}

Rect PopupMenu::ItemRect(int index) const {
    // An out-of-range index, including -1, gives an empty rect, so SetLit invalidates nothing for
    // it.
    if (index < 0 || index >= static_cast<int>(items.size())) return {};
    return Rect::FromSize(menu.Left + 1, menu.Top + 1 + index * ItemHeight(), menu.Width() - 2, ItemHeight());
}

int PopupMenu::ItemAt(int x, int y) const {
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (ItemRect(i).Contains(x, y)) return i;
    return -1;
}

void PopupMenu::SetLit(int index) {
    if (index == lit) return;
    Invalidate(ItemRect(lit));
    lit = index;
    Invalidate(ItemRect(lit));
}

void PopupMenu::Paint(Canvas& canvas) {
    FillRect(canvas.Target, menu, Background, canvas.Clip);
    FrameRect(canvas.Target, menu, Frame, canvas.Clip);
    const FontMetrics metrics = MetricsOf(Font);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Rect r = ItemRect(i);
        if (i == lit) FillRect(canvas.Target, r, Lit, canvas.Clip);
        if (items[size_t(i)].Checked) {
            // A tick in the mark column, as tall as the text's capitals.
            const double size = metrics.Ascent * 0.7;
            const double left = r.Left + (MarkColumn - size) / 2.0;
            const double base = r.Top + Padding + metrics.Ascent - 1.0;
            const PointF tick[] = {
                {left, base - size * 0.45}, {left + size * 0.35, base}, {left + size, base - size}};
            // Two pixels wide: the same path once more, a pixel to the right.
            const PointF shifted[] = {
                {tick[0].X + 1, tick[0].Y}, {tick[1].X + 1, tick[1].Y}, {tick[2].X + 1, tick[2].Y}};
            DrawPolyline(canvas.Target, tick, Mark, canvas.Clip);
            DrawPolyline(canvas.Target, shifted, Mark, canvas.Clip);
        }
        canvas.Glyphs.DrawText(canvas.Target, r.Left + MarkColumn, r.Top + Padding, items[size_t(i)].Caption,
                               Font, canvas.Clip);
    }
}

void PopupMenu::MouseDown(MouseButton, ShiftState, int x, int y) {
    x += Left();
    y += Top();
    // A later release counts only when the press began inside the menu.
    pressedInside = menu.Contains(x, y);
    if (!pressedInside) {
        Close();
        return;
    }
    SetLit(ItemAt(x, y));
}

void PopupMenu::MouseMove(ShiftState, int x, int y) { SetLit(ItemAt(x + Left(), y + Top())); }

void PopupMenu::MouseUp(MouseButton, ShiftState, int x, int y) {
    if (!IsOpen() || !pressedInside) return;
    const int index = ItemAt(x + Left(), y + Top());
    // A release on the frame or away from the items leaves the menu open.
    if (index < 0) return;
    // The menu is closed before OnChoose runs, so the handler may open it again.
    Close();
    if (OnChoose) OnChoose(*this, index);
}

}  // namespace gui

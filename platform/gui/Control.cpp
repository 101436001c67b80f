/*
 * Implements the base control's geometry and event plumbing: bounds and visibility changes ask the
 * owning form to repaint, and each mouse or click method hands the event to its handler when one
 * is set.
 */
#include "platform/gui/Control.h"

#include <algorithm>

#include "platform/gui/Form.h"

namespace gui {

void Control::SetBounds(int left, int top, int width, int height) {
    // Held to sizes where every sum of coordinates stays in range.
    constexpr int Far = 1 << 24;
    // Far is 2^24. For example, SetBounds(0, 0, -5, 10) gives a width of 0, and a left of 2^30 is
    // pulled back to 2^24.
    const Rect next = Rect::FromSize(std::clamp(left, -Far, Far), std::clamp(top, -Far, Far),
                                     std::clamp(width, 0, Far), std::clamp(height, 0, Far));
    if (next == bounds) return;
    // Invalidating both before and after the assignment repaints the vacated area as well as the
    // new one. An unchanged rectangle returns early without any repaint.
    Invalidate();
    bounds = next;
    Invalidate();
}

void Control::SetVisible(bool value) {
    if (value == visible) return;
    visible = value;
    Invalidate(bounds);
}

void Control::Invalidate() { Invalidate(bounds); }

void Control::Invalidate(const Rect& area) {
    // A control not yet placed on a form has nothing to repaint, so the request is dropped.
    if (owner != nullptr) owner->Invalidate(area);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseMove(ShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void Control::MouseWheel(ShiftState shift, int x, int y, int notches) {
    if (OnMouseWheel) OnMouseWheel(*this, shift, x, y, notches);
}

void Control::Click() {
    if (OnClick) OnClick(*this);
}

}  // namespace gui

#include "Control.h"

#include <algorithm>

#include "Form.h"

namespace gui {

void Control::SetBounds(int left, int top, int width, int height) {
    const Rect next = Rect::FromSize(left, top, std::max(width, 0), std::max(height, 0));
    if (next == bounds) return;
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

void Control::Click() {
    if (OnClick) OnClick(*this);
}

}  // namespace gui

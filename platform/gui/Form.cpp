/*
 * Keeps the controls in a vector whose order is the z-order and keeps a list of dirty rectangles,
 * which Paint redraws into one bitmap. It also routes mouse events to the controls. Invalidate
 * merges touching areas, and Paint empties the list before drawing, so anything invalidated while
 * painting waits for the next call. The mouse handlers share the pressed-button bits, the
 * capturing control and the left-press target. A press sets the capture, and the capture lasts
 * until the last button is released.
 */
#include "platform/gui/Form.h"

#include <algorithm>

namespace gui {

namespace {
// Beyond this many separate areas, the areas are merged into one.
constexpr std::size_t MaxDirtyAreas = 16;
// Pointer positions are held within this distance of the form, so that sums stay in range.
constexpr int FarAway = 1 << 20;
int Near(int v) { return std::clamp(v, -FarAway, FarAway); }
}  // namespace

// Marks everything dirty, so the first Paint draws the whole form.
Form::Form(int width, int height) : canvas(width, height, clSilver) { InvalidateAll(); }

void Form::Invalidate(const Rect& area) {
    Rect r = Rect::Intersect(area, canvas.Bounds());
    if (r.IsEmpty()) return;
    // Merge with every area it touches, until it touches none.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < dirty.size(); ++i)
            if (Rect::Intersect(dirty[i], r).Width() >= 0 && Rect::Intersect(dirty[i], r).Height() >= 0) {
                r = Rect::Union(r, dirty[i]);
                dirty.erase(dirty.begin() + std::ptrdiff_t(i));
                merged = true;
                break;
            }
    }
    dirty.push_back(r);
    if (dirty.size() > MaxDirtyAreas) {
        Rect all;
        for (const Rect& d : dirty) all = Rect::Union(all, d);
        dirty.assign(1, all);
    }
}

std::vector<Rect> Form::Paint() {
    std::vector<Rect> painted;
    painted.swap(dirty);
    for (const Rect& area : painted) {
        canvas.FillRect(area, Color);
        for (const auto& control : controls) {
            if (!control->Visible()) continue;
            const Rect clip = Rect::Intersect(area, control->BoundsRect());
            if (clip.IsEmpty()) continue;
            // Each control gets the clip of this area and its own bounds, so it draws only where
            // both overlap.
            gui::Canvas target{canvas, clip, glyphs};
            control->Paint(target);
        }
    }
    // Painting may have invalidated again (a control changing during paint): keep that for next time.
    return painted;
}

unsigned Form::ButtonBit(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return ssLeft;
    case MouseButton::Right: return ssRight;
    case MouseButton::Middle: return ssMiddle;
    }
    return 0;
}

Control* Form::ControlAt(int x, int y) const {
    // The control added last is on top, so the search runs from the back.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        Control& c = **it;
        if (c.Visible() && c.Enabled && c.BoundsRect().Contains(x, y)) return &c;
    }
    return nullptr;
}

void Form::TrackPointer(int& x, int& y) {
    pointerX = x = Near(x);
    pointerY = y = Near(y);
}

void Form::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    TrackPointer(x, y);
    const unsigned bit = ButtonBit(button);
    if (buttonsDown & bit) return;  // a second press without a release: ignore
    // A press while another button is held goes to the capturing control, wherever the pointer is.
    Control* target = capture != nullptr ? capture : ControlAt(x, y);
    // The bit is recorded even when no control is under the pointer, so the matching release is
    // still accepted.
    buttonsDown |= bit;
    if (target == nullptr) return;
    capture = target;
    if (button == MouseButton::Left) clickTarget = target;
    target->MouseDown(button, shift, x - target->Left(), y - target->Top());
}

void Form::MouseMove(ShiftState shift, int x, int y) {
    TrackPointer(x, y);
    Control* target = capture != nullptr ? capture : ControlAt(x, y);
    if (target != nullptr) target->MouseMove(shift, x - target->Left(), y - target->Top());
}

void Form::MouseWheel(ShiftState shift, int x, int y, int notches) {
    TrackPointer(x, y);
    if (buttonsDown != 0) return;
    if (Control* target = ControlAt(x, y))
        target->MouseWheel(shift, x - target->Left(), y - target->Top(), notches);
}

void Form::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    TrackPointer(x, y);
    const unsigned bit = ButtonBit(button);
    if (!(buttonsDown & bit)) return;  // a release without a press
    buttonsDown &= ~bit;
    Control* target = capture;
    // Capture ends only with the last button up; this release still goes to the control that held
    // it.
    if (buttonsDown == 0) capture = nullptr;
    if (target == nullptr) return;
    target->MouseUp(button, shift, x - target->Left(), y - target->Top());
    if (button == MouseButton::Left && clickTarget == target) {
        clickTarget = nullptr;
        // A click needs the release to land inside the control: pressing, dragging off and
        // releasing gives no click.
        if (target->Visible() && target->BoundsRect().Contains(x, y)) target->Click();
    }
}

Cursor Form::CursorShape() const {
    const Control* c = capture != nullptr ? capture : ControlAt(pointerX, pointerY);
    if (c == nullptr || c->Cursor == Cursor::Default) return Cursor::Arrow;
    return c->Cursor;
}

}  // namespace gui

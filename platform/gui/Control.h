// Base of every control on a form: bounds, Tag, visibility, cursor, mouse events.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Input.h"

namespace gui {

class Form;
class GlyphCache;

// Where a control paints: the form's bitmap, limited to Clip (inside the control).
struct Canvas {
    Bitmap& Target;
    Rect Clip;
    GlyphCache& Glyphs;
};

class Control {
public:
    Control() = default;
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    std::string Name;
    int Tag = 0;
    gui::Cursor Cursor = gui::Cursor::Default;
    // A disabled control takes no mouse input; the form under it gets none either.
    bool Enabled = true;

    // Events; x and y are relative to the control's top-left corner.
    std::function<void(Control& sender)> OnClick;
    std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)> OnMouseDown;
    std::function<void(Control& sender, ShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)> OnMouseUp;
    // Notches of the mouse wheel over the control: positive away from the user (up).
    std::function<void(Control& sender, ShiftState shift, int x, int y, int notches)> OnMouseWheel;

    int Left() const { return bounds.Left; }
    int Top() const { return bounds.Top; }
    int Width() const { return bounds.Width(); }
    int Height() const { return bounds.Height(); }
    Rect BoundsRect() const { return bounds; }
    bool Visible() const { return visible; }

    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Moves or resizes the control; negative sizes count as 0. Repaints old and new area.
    void SetBounds(int left, int top, int width, int height);
    void SetVisible(bool value);

    // Marks the control's area (or a part of it, in form coordinates) for repainting.
    void Invalidate();
    void Invalidate(const Rect& area);

    Form* Owner() const { return owner; }

    // Painting and input, called by the form. Mouse positions are control-relative.
    virtual void Paint(Canvas& canvas) = 0;
    virtual void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseMove(ShiftState shift, int x, int y);
    virtual void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual void MouseWheel(ShiftState shift, int x, int y, int notches);
    virtual void Click();

private:
    friend class Form;
    Form* owner = nullptr;
    Rect bounds;
    bool visible = true;
};

}  // namespace gui

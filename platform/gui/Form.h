// The container: owns controls in z-order, renders them into one bitmap,
// repaints only what was invalidated, and routes mouse input with capture.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Control.h"
#include "platform/gui/Font.h"
#include "platform/gui/Input.h"

namespace gui {

class Form {
public:
    // Absurd sizes give an empty form that paints nothing.
    Form(int width, int height);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Background under all controls.
    gui::Color Color = clSilver;

    // Creates a control on top of the others; the form owns it.
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *control;
        ref.owner = this;
        controls.push_back(std::move(control));
        ref.Invalidate();
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls; }

    int Width() const { return canvas.Width(); }
    int Height() const { return canvas.Height(); }
    const Bitmap& Canvas() const { return canvas; }

    // Marks an area for repainting (clipped to the form); everything with InvalidateAll.
    void Invalidate(const Rect& area);
    void InvalidateAll() { Invalidate(canvas.Bounds()); }
    bool NeedsPaint() const { return !dirty.empty(); }
    // Repaints the marked areas (background, then the controls over them in z-order)
    // and returns them, for the window to show; nothing else of the bitmap changes.
    std::vector<Rect> Paint();

    // Mouse input in form coordinates. The control under a press keeps receiving
    // input until every button is up (capture); a left press and release on the
    // same control is a click.
    void MouseDown(MouseButton button, ShiftState shift, int x, int y);
    void MouseMove(ShiftState shift, int x, int y);
    void MouseUp(MouseButton button, ShiftState shift, int x, int y);
    // Wheel notches go to the control under the pointer, none while a button is held.
    void MouseWheel(ShiftState shift, int x, int y, int notches);
    // The topmost visible, enabled control at (x, y), or null.
    Control* ControlAt(int x, int y) const;
    Control* CaptureControl() const { return capture; }
    // The pointer shape for the native window: that of the capturing control, or
    // of the control under the last pointer position; never Default.
    Cursor CursorShape() const;

private:
    static unsigned ButtonBit(MouseButton button);
    // Holds a reported pointer position near the form and remembers it.
    void TrackPointer(int& x, int& y);

    Bitmap canvas;
    GlyphCache glyphs;
    std::vector<std::unique_ptr<Control>> controls;
    std::vector<Rect> dirty;
    Control* capture = nullptr;
    Control* clickTarget = nullptr;
    unsigned buttonsDown = 0;
    int pointerX = -1, pointerY = -1;
};

}  // namespace gui

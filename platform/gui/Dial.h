// A rotary knob: a face picture with a pointer picture circling its centre.
// Its integer Position (0..Max) is changed by code or by a vertical drag.
#pragma once

#include <functional>

#include "platform/gui/DibControl.h"
#include "platform/gui/Image.h"

namespace gui {

class Dial : public DibControl {
public:
    Dial();

    // Raised on every assignment of Position, also when the value stays the same.
    std::function<void(Dial& sender)> OnChange;

    int Position() const { return position; }
    // Clamps to 0..Max, then raises OnChange.
    void SetPosition(int value);
    int Max() const { return max; }
    // A new maximum (at least 0) pulls Position within it, without OnChange.
    void SetMax(int value);

    const Image& Face() const { return face; }
    // The control takes the face picture's size.
    void SetFace(const Image& image);
    const Image& Pointer() const { return pointer; }
    void SetPointer(const Image& image);

    // Pointer travel: the angle in whole degrees, clockwise from 12 o'clock.
    int StartAngle = 210;
    int AngleRange = 300;
    // Distance of the pointer picture's centre from the knob's centre, in pixels.
    double PointerRadius = 20;
    // StartAngle + AngleRange * Position / Max, rounded to whole degrees (ties to even).
    int PointerAngle() const;

    // The size the dial is drawn at, in percent: a drag counts its travel in pixels
    // of the 100 % size, so that a sweep takes the same hand movement at every size.
    int ScalePercent = 100;
    // Vertical drag: from the position at a left press, one position per 100 % pixel
    // upward (the travel in window pixels times 100 / ScalePercent, toward zero).
    bool Dragging() const { return dragging; }

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void MouseMove(ShiftState shift, int x, int y) override;
    void MouseUp(MouseButton button, ShiftState shift, int x, int y) override;

private:
    // Repaints when the pointer would stand elsewhere.
    void PointerMoved(int previousAngle);

    Image face, pointer;
    int position = 0, max = 100;
    bool dragging = false;
    int dragStartY = 0, dragStartPosition = 0;
};

}  // namespace gui

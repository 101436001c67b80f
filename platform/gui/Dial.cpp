/*
 * Implements the knob, keeping 0 <= Position <= Max. PointerAngle maps that pair to whole degrees,
 * and Paint draws the face, then the pointer picture at that angle. A left press records the
 * starting row and position. Each later move turns vertical travel into a new Position through
 * SetPosition, and the left release ends the drag. Position and Max setters repaint only when the
 * rounded angle changes, so small steps on a large Max cost nothing.
 */
#include "platform/gui/Dial.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gui {

// This is the size used until a face picture gives the control its own.
Dial::Dial() { SetBounds(0, 0, 49, 49); }

void Dial::SetPosition(int value) {
    const int before = PointerAngle();
    position = std::clamp(value, 0, max);
    PointerMoved(before);
    if (OnChange) OnChange(*this);
}

void Dial::SetMax(int value) {
    const int before = PointerAngle();
    max = std::max(value, 0);
    position = std::min(position, max);
    PointerMoved(before);
}

void Dial::SetFace(const Image& image) {
    face = image;
    SetBounds(Left(), Top(), face.Width(), face.Height());
    Invalidate();
}

void Dial::SetPointer(const Image& image) {
    pointer = image;
    Invalidate();
}

int Dial::PointerAngle() const {
    if (max <= 0) return StartAngle;
    // AngleRange * Position / Max to the nearest whole degree, ties to even, in exact integers.
    const long long num = (long long)AngleRange * position;
    // Example: AngleRange 300, Position 1, Max 8 gives num 300 and q 37. The remainder 4 doubled
    // equals Max, and q is odd, so q becomes 38 (37.5 rounds to even).
    long long q = num / max;
    const long long twice = 2 * (num % max);
    if (twice > max || (twice == max && q % 2 != 0)) ++q;
    return int(StartAngle + q);
}

void Dial::PointerMoved(int previousAngle) {
    if (PointerAngle() != previousAngle) Invalidate();
}

void Dial::Paint(Canvas& canvas) {
    const BlitOptions options{face.TransparentColor, Opacity()};
    Blit(canvas.Target, Left(), Top(), face.Pixels, canvas.Clip, options);
    if (pointer.Pixels.IsEmpty()) return;
    const double radians = PointerAngle() * std::numbers::pi / 180.0;
    // The picture's centre on the point at PointerRadius from the knob's centre, to the nearest pixel.
    const double cx = Left() + Width() / 2.0 + PointerRadius * std::sin(radians) - pointer.Width() / 2.0;
    const double cy = Top() + Height() / 2.0 - PointerRadius * std::cos(radians) - pointer.Height() / 2.0;
    const int x = int(std::floor(cx + 0.5)), y = int(std::floor(cy + 0.5));
    Blit(canvas.Target, x, y, pointer.Pixels, canvas.Clip, {pointer.TransparentColor, Opacity()});
}

void Dial::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    // The press is passed to handlers before the drag start is recorded, so dragStartPosition sees
    // any Position or Max they set.
    Control::MouseDown(button, shift, x, y);  // handlers may rescale Position and Max first
    if (button != MouseButton::Left) return;
    dragging = true;
    dragStartY = y;
    dragStartPosition = position;
}

void Dial::MouseMove(ShiftState shift, int x, int y) {
    Control::MouseMove(shift, x, y);
    if (!dragging) return;
    const long long scale = ScalePercent > 0 ? ScalePercent : 100;
    const long long target =
        (long long)dragStartPosition + ((long long)dragStartY - (long long)y) * 100 / scale;
    SetPosition(int(std::clamp<long long>(target, 0, max)));
}

void Dial::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    if (button == MouseButton::Left) dragging = false;
    Control::MouseUp(button, shift, x, y);
}

}  // namespace gui

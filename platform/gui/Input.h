// Mouse buttons, modifier keys and cursor shapes, as the native window reports
// and applies them.
#pragma once

namespace gui {

enum class MouseButton { Left, Right, Middle };

// Modifier keys and buttons held during a mouse event (bit flags).
using ShiftState = unsigned;
constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

// The pointer shapes a control can ask for; Default is the form's arrow.
enum class Cursor { Default, Arrow, HandPoint };

}  // namespace gui

// Mouse buttons, keys, modifier keys and cursor shapes, as the native window reports
// and applies them.
#pragma once

namespace gui {

enum class MouseButton { Left, Right, Middle };

// Modifier keys and buttons held during a mouse event (bit flags); ssDouble marks
// the second left press of a double click.
using ShiftState = unsigned;
constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                     ssDouble = 64;

// The keys a text field uses; any other key that types a character is Character.
enum class Key { Other, Character, Enter, Escape, Backspace, Delete, Left, Right, Home, End };

// The pointer shapes a control can ask for; Default is the form's arrow.
enum class Cursor { Default, Arrow, HandPoint };

}  // namespace gui

/*
 * Stores the clamped opacity and repaints only when the stored value changes.
 */
#include "platform/gui/DibControl.h"

#include <algorithm>

namespace gui {

void DibControl::SetOpacity(int value) {
    value = std::clamp(value, 0, 255);
    if (value == opacity) return;
    opacity = value;
    Invalidate();
}

}  // namespace gui

// Base of the controls drawn from pictures (images, dials): an opacity from
// 0 (draws nothing, still takes the mouse) to 255 (fully drawn).
#pragma once

#include "platform/gui/Control.h"

namespace gui {

class DibControl : public Control {
public:
    int Opacity() const { return opacity; }
    // Clamped to 0..255; repaints on a change.
    void SetOpacity(int value);

private:
    int opacity = 255;
};

}  // namespace gui

// A control that shows a picture at its top-left corner, cut to its bounds:
// lamps, switches, the chassis, meter covers, and (without picture) click areas.
#pragma once

#include "Control.h"
#include "Image.h"

namespace gui {

class ImageControl : public Control {
public:
    const Image& Picture() const { return picture; }
    void SetPicture(const Image& image);

    // 255 draws the picture, 0 draws nothing (the control still takes clicks).
    int Opacity() const { return opacity; }
    void SetOpacity(int value);

    void Paint(Canvas& canvas) override;

private:
    Image picture;
    int opacity = 255;
};

}  // namespace gui

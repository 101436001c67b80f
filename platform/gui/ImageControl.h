// A control that shows a picture at its top-left corner, cut to its bounds:
// lamps, switches, the chassis, meter covers, and (without picture) click areas.
#pragma once

#include "platform/gui/DibControl.h"
#include "platform/gui/Image.h"

namespace gui {

class ImageControl : public DibControl {
public:
    const Image& Picture() const { return picture; }
    void SetPicture(const Image& image);

    void Paint(Canvas& canvas) override;

private:
    Image picture;
};

}  // namespace gui

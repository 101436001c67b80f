#include "ImageControl.h"

#include <algorithm>

namespace gui {

void ImageControl::SetPicture(const Image& image) {
    picture = image;
    Invalidate();
}

void ImageControl::SetOpacity(int value) {
    value = std::clamp(value, 0, 255);
    if (value == opacity) return;
    opacity = value;
    Invalidate();
}

void ImageControl::Paint(Canvas& canvas) {
    Blit(canvas.Target, Left(), Top(), picture.Pixels, canvas.Clip, {picture.TransparentColor, opacity});
}

}  // namespace gui

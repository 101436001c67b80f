/*
 * Holds a copy of a picture and draws it at the control's corner, with its transparent colour and
 * opacity.
 */
#include "platform/gui/ImageControl.h"

namespace gui {

void ImageControl::SetPicture(const Image& image) {
    picture = image;
    Invalidate();
}

void ImageControl::Paint(Canvas& canvas) {
    Blit(canvas.Target, Left(), Top(), picture.Pixels, canvas.Clip, {picture.TransparentColor, Opacity()});
}

}  // namespace gui

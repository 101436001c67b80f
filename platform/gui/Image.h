// A picture with an optional transparent colour, as image lists hold them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Bitmap.h"

namespace gui {

struct Image {
    std::string DisplayName;
    Bitmap Pixels;
    // Pixels of this colour are not drawn.
    std::optional<Color> TransparentColor;

    int Width() const { return Pixels.Width(); }
    int Height() const { return Pixels.Height(); }
};

using ImageList = std::vector<Image>;

}  // namespace gui

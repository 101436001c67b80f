// The panel's image list, decoded once per process and size from the embedded artwork.
#pragma once

#include "platform/gui/Image.h"

namespace orvel {

// The seven images of the build's image list at a size (100, 150 or 200 %), in the list's order.
const gui::ImageList& DIBImageList1(int scale = 100);

}  // namespace orvel

// The panel's image list, decoded once per process from the embedded artwork.
#pragma once

#include "Image.h"

namespace orvel {

// The seven images of the build's image list, in the list's order.
const gui::ImageList& DIBImageList1();

}  // namespace orvel

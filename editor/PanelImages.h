// The panel's image list, decoded once per process and size from the embedded artwork.
#pragma once

#include "model/SelectedBuild.h"
#include "platform/gui/Image.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

// The seven images of the build's image list at a size (100, 150 or 200 %), in the list's order.
const gui::ImageList& DIBImageList1(int scale = 100);

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel

/*
 * Decodes the build's embedded PNG artwork into gui images, caching one list per size slot for the
 * rest of the process.
 */
#include "editor/PanelImages.h"

#include <mutex>

#include "editor/artwork/Artwork.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Png.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {
namespace {

gui::ImageList Decode(const artwork::ImageList& list) {
    gui::ImageList images;
    for (const artwork::Image& art : list) {
        gui::Image image;
        image.DisplayName = std::string(art.name);
        // A PNG that fails to decode leaves the image without pixels instead of stopping the list,
        // so later images keep their positions.
        if (auto pixels = gui::DecodePng(art.png.data(), art.png.size())) image.Pixels = std::move(*pixels);
        // Only images marked transparent get a key colour.
        if (art.transparent)
            image.TransparentColor = gui::Rgb(art.keyColour.r, art.keyColour.g, art.keyColour.b);
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace

const gui::ImageList& DIBImageList1(int scale) {
    // Each size is decoded on its first use; read-only afterwards, so instances share it.
    static gui::ImageList lists[3];
    // call_once decodes each slot once even when threads race; later callers wait, then read the
    // shared list.
    static std::once_flag once[3];
    // SizeSlot must give 0, 1 or 2 to index these arrays.
    const int slot = artwork::SizeSlot(scale);
    std::call_once(once[slot], [&] { lists[slot] = Decode(artwork::Images<Build::Kind>(scale)); });
    return lists[slot];
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel

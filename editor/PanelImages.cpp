#include "PanelImages.h"

#include "Artwork.h"
#include "Png.h"
#include "SelectedBuild.h"

namespace orvel {

const gui::ImageList& DIBImageList1() {
    // Decoded on first use; read-only afterwards, so instances share it.
    static const gui::ImageList list = [] {
        gui::ImageList images;
        for (const artwork::Image& art : artwork::Images<Build::Kind>()) {
            gui::Image image;
            image.DisplayName = std::string(art.name);
            if (auto pixels = gui::DecodePng(art.png.data(), art.png.size()))
                image.Pixels = std::move(*pixels);
            if (art.transparent)
                image.TransparentColor = gui::Rgb(art.keyColour.r, art.keyColour.g, art.keyColour.b);
            images.push_back(std::move(image));
        }
        return images;
    }();
    return list;
}

}  // namespace orvel

/*
 * Builds the panel image lists. SizeSlot maps 100, 150 and 200 % to slots 0 to 2 and throws for
 * any other size. MakeImageList uses that slot to pick each picture's PNG and scales its 100 %
 * width and height with Scaled. FindImage looks an image up by display name.
 */
#include <string>

#include "editor/artwork/Artwork.h"
#include "editor/artwork/ScaledLength.h"

namespace orvel::artwork {

namespace {
constexpr Rgb Black{0, 0, 0};
constexpr Rgb PointerGrey{102, 102, 102};

std::span<const unsigned char> At(const Sizes& sizes, int slot) {
    // Any slot other than 0 or 1 yields the 200 % file; the only caller passes SizeSlot's result.
    return slot == 0 ? sizes.at100 : slot == 1 ? sizes.at150 : sizes.at200;
}
}  // namespace

int SizeSlot(int scale) {
    switch (scale) {
    case 100: return 0;
    case 150: return 1;
    case 200: return 2;
    }
    throw std::invalid_argument("no panel artwork at " + std::to_string(scale) +
                                " %; there is 100, 150 and 200");
}

ImageList MakeImageList(int scale, const Sizes& chassis) {
    const int slot = SizeSlot(scale);
    auto image = [&](std::string_view name, int width, int height, bool transparent, Rgb key,
                     const Sizes& png) {
        // At 150 % the 645 x 478 chassis becomes 968 x 717: (645 * 150 + 50) / 100 = 968 and (478
        // * 150 + 50) / 100 = 717.
        return Image{name, Scaled(width, scale), Scaled(height, scale), transparent, key, At(png, slot)};
    };
    // The entries follow ImageIndex order, which GetImage relies on when it indexes the list.
    return {{
        image("Index Pointer", 10, 10, true, PointerGrey, ORVEL_ARTWORK_SIZES(index_pointer)),
        image("Drejeknap", 49, 49, true, Black, ORVEL_ARTWORK_SIZES(drejeknap)),
        image("Chassis", 645, 478, false, Black, chassis),
        image("Selector Right", 30, 10, true, Black, ORVEL_ARTWORK_SIZES(selector_right)),
        image("Selector Left", 30, 10, true, Black, ORVEL_ARTWORK_SIZES(selector_left)),
        image("Green Microswitch", 13, 13, true, Black, ORVEL_ARTWORK_SIZES(green_microswitch)),
        image("Red Microswitch", 13, 13, true, Black, ORVEL_ARTWORK_SIZES(red_microswitch)),
    }};
}

const Image* FindImage(const ImageList& list, std::string_view name) {
    for (const Image& image : list)
        if (image.name == name) return &image;
    return nullptr;
}

}  // namespace orvel::artwork
